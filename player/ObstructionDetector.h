#pragma once

#include <string>
#include <vector>

#include "core/Core.h"
#include "physics/Physics.h"

namespace tf {

class AttackTriggerC;
class CharacterMotorC;

// Sits on a child of the player: while the player pushes forward it casts
// short rays forward from its detection points and, when one meets an object
// with an obstacle tag, takes control away from the character motor. It
// stands aside while an attack holds the player in place.
class ObstructionDetector : public Behaviour {
public:
    TF_COMPONENT(ObstructionDetector, Behaviour)

    float obstructionDistance = 1;
    std::vector<std::string> obstacleTags;
    std::vector<Ref<Transform>> detectionPoints;
    Ref<CharacterMotorC> Controller;
    Ref<AttackTriggerC> Attacker;
    RaycastHit rayHit;

    // Whether a forward push of vertical would run into an obstacle.
    bool isBiengObstructed(float vertical);

    void OnEnable() override;
    void Update() override;
};

}  // namespace tf
