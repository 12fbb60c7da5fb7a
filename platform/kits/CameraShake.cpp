/*
 * Each LateUpdate during a shake places the camera anew from the rest position kept by Shake, so
 * offsets never add up.
 */
#include "kits/CameraShake.h"

namespace tf {

void CameraShake::Reflect(TypeBuilder<CameraShake>& t) {
    TF_FIELD(t, duration);
    TF_FIELD(t, magnitude);
    t.Op("Shake", &CameraShake::Shake);
}
TF_REGISTER(CameraShake)

void CameraShake::Shake() {
    // During a shake the current position is already displaced and must not become the rest
    // position.
    if (!shaking_) {
        rest_ = transform().localPosition();
    }
    shaking_ = true;
    elapsed_ = 0;
}

CameraShake& CameraShake::ShakeOnce(GameObject& camera) {
    auto* shake = camera.GetComponent<CameraShake>();
    if (!shake) {
        shake = camera.AddComponent<CameraShake>();
    }
    shake->Shake();
    return *shake;
}

void CameraShake::LateUpdate() {
    if (!shaking_) {
        return;
    }
    elapsed_ += Time::deltaTime;
    if (elapsed_ >= duration) {
        Restore();
        return;
    }
    // The test above keeps a zero duration from being divided by. With the defaults, at 0.15
    // seconds the strength is 0.1 on each axis.
    const float strength = magnitude * (1 - elapsed_ / duration);
    const Vector3 dir{Random::Range(-1.f, 1.f), Random::Range(-1.f, 1.f), Random::Range(-1.f, 1.f)};
    transform().SetLocalPosition(rest_ + dir * strength);
}

void CameraShake::OnDisable() {
    if (shaking_) {
        Restore();
    }
}

void CameraShake::Restore() {
    transform().SetLocalPosition(rest_);
    shaking_ = false;
    elapsed_ = 0;
}

}  // namespace tf
