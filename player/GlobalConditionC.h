#pragma once

#include <array>
#include <string>

#include "core/Core.h"

namespace tf {

// What a passed condition does with its target.
enum class EvAction : int { Spawn = 0, Enable = 1, Delete = 2, None = 3 };
TF_ENUM_NAMES(EvAction, "Spawn", "Enable", "Delete", "None")

// Game-wide condition flags, and a scene trigger that acts once one of the
// event counters reaches a value.
class GlobalConditionC : public Behaviour {
public:
    TF_COMPONENT(GlobalConditionC, Behaviour)

    static inline std::array<int, 20> eventVar{};
    static inline bool freezeAll = false;     // creatures, followers and the player stop
    static inline bool freezePlayer = false;  // the player stops and shrugs off states
    static inline bool interacting = false;
    static inline int playerId = 0;

    int eventId = 1;
    int conditionValue = 1;
    Ref<GameObject> targetObject;
    EvAction eventAction = EvAction::Spawn;
    std::string sendMsgTo;
    bool keepUpdate = false;
    bool checkFromStart = true;
    bool destroyWhenPass = true;

    void CheckCondition();

    void Start() override;
    void Update() override;
};

}  // namespace tf
