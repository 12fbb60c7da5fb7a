#pragma once

#include <string>
#include <vector>

#include "core/Core.h"
#include "physics/Physics.h"

namespace tf {

// The gameplay camera: a third-person orbit camera that follows the active
// shark from behind at a zoomable distance, keeps out of walls and the sea
// floor, turns the shark's body to the steering direction and publishes the
// aim rotation that the attack controller gives its attack point.
class ARPGcameraC : public Behaviour {
public:
    TF_COMPONENT(ARPGcameraC, Behaviour)

    Ref<Transform> target;
    Ref<Transform> targetBody;
    float targetHeight = 1.2f;
    float distance = 4;
    float maxDistance = 6;
    float minDistance = 1;
    float xSpeed = 20;
    float ySpeed = 120;
    float yMinLimit = -10;
    float yMaxLimit = 70;
    float zoomRate = 80;
    float rotationDampening = 3;
    float TurnSpeed = 30;
    float heightDamping = 3;  // kept for scenes that carry it
    float x = 0;
    float y = 0;
    float lookAngle = 0;
    Quaternion aim = Quat::identity;
    float aimAngle = 8;
    bool lockOn = false;
    RaycastHit hit;
    float xRotation = 0;
    bool GoBack = false;
    // What pulls the camera in front of an obstacle on the line of sight.
    std::vector<std::string> wallTags{"Wall"};
    // Height the camera keeps above the sea floor (the active terrain).
    float floorClearance = 0.5f;

    static constexpr float kTargetHeightShark0 = -0.22f;
    static constexpr float kWallGap = 0.28f;

    // Wraps an angle once into [-360, 360], then clamps it to [min, max].
    static float ClampAngle(float angle, float min, float max);

    void Start() override;
    void LateUpdate() override;

private:
    void Orbit();
    void ReturnToLevel();
    void Steer();
    void Place(const Quaternion& rotation);
    bool IsWall(const GameObject& go) const;
    Ref<Transform> framed_;  // the target last framed from behind
};

}  // namespace tf
