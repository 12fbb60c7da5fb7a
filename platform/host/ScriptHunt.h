#pragma once

#include <string>
#include <vector>

#include "core/Object.h"
#include "host/ScriptSteering.h"

namespace tf {

class GameObject;

// Plays the object tagged "Player" as a player roaming for prey, one frame at
// a time, with the controls a player holds: it picks the nearest live object
// carrying one of the tags within `within` units and keeps after it until it
// is dead, gone or out of range, then takes the next. A creature (it has a
// StatusC) is bitten: nose on it and the attack key held within biting
// reach. Anything else (a fish to eat, a ring to pass) is swum right into.
// What it leaves alone: objects inside the swimmer (a fish held in the
// mouth), the dead (StatusC reads dead), and prey it has chased for a while
// without getting closer or kept in reach for a while without an end (out of
// reach behind a rock, or not to be harmed or eaten in this mission). With
// no prey about it swims on in a wide circle, so it comes upon some.
class HuntSteering {
public:
    struct Result {
        GameObject* prey = nullptr;  // chased this frame; null when none is about
        float distance = 0;
        bool inReach = false;  // within biting reach (the attack key is held for a creature)
    };

    // Sets this frame's controls; dt is the frame time.
    Result Steer(const std::vector<std::string>& tags, float within, float dt);
    // Lets go of every control. Prey passed over stays so for the next
    // hunt, while it lives.
    void Release();

private:
    GameObject* Choose(const GameObject& swimmer, const std::vector<std::string>& tags,
                       float within) const;
    bool StillHunted(const GameObject& swimmer, float within) const;
    bool Huntable(const GameObject& swimmer, GameObject& prey) const;
    bool PassedOver(const GameObject& prey) const;
    void Follow(GameObject* prey, float distance, bool inReach, float reachLimit, float dt);

    SwimSteering steering_;
    Ref<GameObject> prey_;
    float closest_ = 0;      // nearest the swimmer has come to the prey
    float sinceCloser_ = 0;  // seconds since it last came closer
    float inReachFor_ = 0;   // seconds the prey has been within biting reach
    std::vector<Ref<GameObject>> passedOver_;
};

}  // namespace tf
