/*
 * Turns forward input into permission to move: Update reads the vertical axis, isBiengObstructed
 * casts a ray from each detection point, and the answer goes into the motor's canControl. OnEnable
 * supplies what they need, taking the children as points and looking for the motor and attacker in
 * the parents when they are not set.
 */
#include "player/ObstructionDetector.h"

#include <algorithm>

#include "input/Input.h"
#include "physics/Collider.h"
#include "player/AttackTriggerC.h"
#include "player/CharacterMotorC.h"

namespace tf {

void ObstructionDetector::Reflect(TypeBuilder<ObstructionDetector>& t) {
    TF_FIELD(t, obstructionDistance);
    TF_FIELD(t, obstacleTags);
    TF_FIELD(t, detectionPoints);
    TF_FIELD(t, Controller);
    TF_FIELD(t, Attacker);
    t.Op("isBiengObstructed", &ObstructionDetector::isBiengObstructed);
}
TF_REGISTER(ObstructionDetector)

void ObstructionDetector::OnEnable() {
    gameObject().name = "ObstructionPointsParent";
    for (Transform* child : transform().children()) {
        detectionPoints.push_back(child);
    }
    if (!Controller) {
        Controller = GetComponentInParent<CharacterMotorC>();
    }
    if (!Attacker) {
        Attacker = GetComponentInParent<AttackTriggerC>();
    }
}

void ObstructionDetector::Update() {
    if (!Controller) {
        return;
    }
    const float vertical = Input::GetAxis("Vertical");
    // canControl keeps its last value here, so an attack's own hold on the motor is not
    // overwritten.
    if (vertical == 0 || (Attacker && Attacker->isAttacking)) {
        return;
    }
    // Pushing backward counts as unobstructed, so it hands control back and the player can leave
    // the obstacle.
    Controller->canControl = !isBiengObstructed(vertical);
}

bool ObstructionDetector::isBiengObstructed(float vertical) {
    if (obstacleTags.empty() || vertical <= 0) {
        return false;
    }
    for (const Ref<Transform>& point : detectionPoints) {
        if (!point) {
            continue;
        }
        if (!Physics::Raycast(point->position(), point->forward(), rayHit, obstructionDistance,
                              Physics::AllLayers)) {
            continue;
        }
        if (!rayHit.collider) {
            continue;
        }
        const std::string& tag = rayHit.collider->gameObject().tag();
        // One listed tag is enough. A ray that meets an unlisted collider first does not report
        // what lies behind it.
        if (std::find(obstacleTags.begin(), obstacleTags.end(), tag) != obstacleTags.end()) {
            return true;
        }
    }
    return false;
}

}  // namespace tf
