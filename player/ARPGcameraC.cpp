#include "player/ARPGcameraC.h"

#include <algorithm>
#include <cmath>

#include "game_flow/GlobalAccess.h"
#include "game_flow/MissionHub.h"
#include "input/Input.h"
#include "physics/Collider.h"
#include "physics/Rigidbody.h"
#include "physics/Terrain.h"

namespace tf {

void ARPGcameraC::Reflect(TypeBuilder<ARPGcameraC>& t) {
    TF_FIELD(t, target);
    TF_FIELD(t, targetBody);
    TF_FIELD(t, targetHeight);
    TF_FIELD(t, distance);
    TF_FIELD(t, maxDistance);
    TF_FIELD(t, minDistance);
    TF_FIELD(t, xSpeed);
    TF_FIELD(t, ySpeed);
    TF_FIELD(t, yMinLimit);
    TF_FIELD(t, yMaxLimit);
    TF_FIELD(t, zoomRate);
    TF_FIELD(t, rotationDampening);
    TF_FIELD(t, TurnSpeed);
    TF_FIELD(t, heightDamping);
    TF_FIELD(t, x);
    TF_FIELD(t, y);
    TF_FIELD(t, lookAngle);
    TF_FIELD(t, aim);
    TF_FIELD(t, aimAngle);
    TF_FIELD(t, lockOn);
    TF_FIELD(t, xRotation);
    TF_FIELD(t, GoBack);
    TF_FIELD(t, wallTags);
    TF_FIELD(t, floorClearance);
}
TF_REGISTER(ARPGcameraC)

float ARPGcameraC::ClampAngle(float angle, float min, float max) {
    if (angle < -360) {
        angle += 360;
    }
    if (angle > 360) {
        angle -= 360;
    }
    return std::clamp(angle, min, max);
}

void ARPGcameraC::Start() {
    GameObject* shark = MissionHub::ins ? MissionHub::ins->ActivePlayer() : nullptr;
    if (shark) {
        Transform& body = shark->transform();
        target = body.childCount() > 0 ? body.GetChild(0) : &body;
        targetBody = &body;
    }
    if (GlobalAccess::CurrentPlayer() == 0) {
        targetHeight = kTargetHeightShark0;
    }
    const Vector3 angles = transform().eulerAngles();
    x = angles.y;
    y = angles.x;
    if (auto* body = GetComponent<Rigidbody>()) {
        body->freezeRotation = true;
    }
}

void ARPGcameraC::LateUpdate() {
    if (!target) {
        return;
    }
    if (!targetBody) {
        targetBody = target;
    }
    // A new target (the shark placed or spawned, even while the game waits
    // paused for its start) is framed at once from behind, and steering
    // starts from its heading.
    if (target != framed_) {
        framed_ = target;
        x = target->eulerAngles().y;
        const Quaternion behind = Quat::Euler(lookAngle, x, 0);
        transform().SetRotation(behind);
        Place(behind);
    }
    if (Time::timeScale == 0) {
        return;
    }

    Orbit();

    const float yaw = Mathf::LerpAngle(transform().eulerAngles().y, target->eulerAngles().y,
                                       rotationDampening * Time::deltaTime);
    const Quaternion rotation = Quat::Euler(lookAngle, yaw, 0);
    transform().SetRotation(rotation);
    aim = Quat::Euler(y - aimAngle, x, 0);

    ReturnToLevel();
    Steer();
    Place(rotation);
}

void ARPGcameraC::Orbit() {
    x += Input::GetAxis("Mouse X") * xSpeed * 0.04f;
    x += Input::GetAxis("Horizontal") * TurnSpeed * 0.1f;
    y -= Input::GetAxis("Mouse Y") * ySpeed * 0.02f;

    distance -=
        Input::GetAxis("Mouse ScrollWheel") * Time::deltaTime * zoomRate * std::fabs(distance);
    distance = std::clamp(distance, minDistance, maxDistance);
    y = ClampAngle(y, yMinLimit, yMaxLimit);
}

// Brings the body's pitch smoothly back to level while a scene component
// asks for it.
void ARPGcameraC::ReturnToLevel() {
    if (!GoBack || xRotation == 0) {
        return;
    }
    Transform& body = *targetBody;
    xRotation = Mathf::LerpAngle(body.eulerAngles().x, 0, 4 * Time::deltaTime);
    body.SetRotation(Quat::Euler(xRotation, x, body.eulerAngles().z));
    // Pitches below level read as angles just under 360: what counts is how
    // far the body is from level, either way.
    if (std::fabs(Mathf::DeltaAngle(xRotation, 0)) <= 2) {
        xRotation = 0;
        body.SetRotation(Quat::Euler(0, x, body.eulerAngles().z));
        GoBack = false;
    }
}

// The shark swims where the player steers: any steering input turns the
// body to the orbit yaw, keeping its pitch and losing any roll.
void ARPGcameraC::Steer() {
    const bool steering = Input::GetAxis("Mouse X") != 0 || Input::GetAxis("Horizontal") != 0 ||
                          Input::GetAxis("Vertical") != 0 || lockOn || Input::GetKey(KeyCode::I) ||
                          Input::GetKey(KeyCode::U);
    if (!steering) {
        return;
    }
    Transform& body = *targetBody;
    xRotation = body.eulerAngles().x;
    body.SetRotation(Quat::Euler(xRotation, x, 0));
}

void ARPGcameraC::Place(const Quaternion& rotation) {
    const Vector3 lift{0, targetHeight, 0};
    const Vector3 back = rotation * Vec3::forward;
    const Vector3 origin = target->position() + lift;
    Vector3 position = target->position() - back * distance + lift;

    // A wall on the line of sight pulls the camera in front of it; other
    // things on the line (creatures, props) are looked through.
    Vector3 from = origin;
    for (int tries = 0; tries < 4; ++tries) {
        RaycastHit seen;
        if (!Physics::Linecast(from, position, seen, Physics::DefaultRaycastLayers,
                               QueryTriggerInteraction::Ignore)) {
            break;
        }
        if (seen.collider && IsWall(seen.collider->gameObject())) {
            hit = seen;
            const float d = Vec3::Distance(origin, seen.point) - kWallGap;
            position = target->position() - back * d + lift;
            break;
        }
        from = seen.point + Vec3::Normalized(position - origin) * 0.01f;
    }

    // Never below the sea floor, whose surface would fill the picture.
    if (Terrain* floor = Terrain::activeTerrain.Get()) {
        position.y = std::max(position.y, floor->SampleHeight(position) + floorClearance);
    }
    transform().SetPosition(position);
}

bool ARPGcameraC::IsWall(const GameObject& go) const {
    return std::any_of(wallTags.begin(), wallTags.end(),
                       [&](const std::string& tag) { return go.CompareTag(tag); });
}

}  // namespace tf
