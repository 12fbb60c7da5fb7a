#pragma once

#include <string>

#include "core/Reflection.h"

namespace tf {

// Elements of a hit; they index a status's element table.
enum class Elementala : int { Normal = 0, Fire = 1, Ice = 2, Earth = 3, Lightning = 4 };
TF_ENUM_NAMES(Elementala, "Normal", "Fire", "Ice", "Earth", "Lightning")

// Whether an attack goes against physical or magic defence.
enum class AtkType : int { Physic = 0, Magic = 1 };
TF_ENUM_NAMES(AtkType, "Physic", "Magic")

// One row of a character's element table: how much of a hit of that
// element it takes, in percent.
struct elem {
    TF_RECORD(elem)
    std::string elementName;
    int effective = 100;
};

// Chances, in percent, of shrugging off each abnormal state.
struct Resist {
    TF_RECORD(Resist)
    int poisonResist = 0;
    int silenceResist = 0;
    int webResist = 0;
    int stunResist = 0;
};

// Character traits that show nowhere on the HUD.
struct HiddenStat {
    TF_RECORD(HiddenStat)
    bool doubleJump = false;
    int drainTouch = 0;  // hit points added to each normal hit's drain
    int autoGuard = 0;   // a hit is guarded when a 0..99 draw is at most this
    int mpReduce = 0;    // percent off skill costs
};

}  // namespace tf
