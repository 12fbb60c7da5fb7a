#pragma once

#include "core/Core.h"

namespace tf {

// A short shake of a camera: its local position jitters by an offset that
// decays to nothing over the shake's length, then the position it had
// before the shake is put back. A new shake during one restarts the decay
// around the same rest position.
class CameraShake : public Behaviour {
public:
    TF_COMPONENT(CameraShake, Behaviour)

    float duration = 0.3f;   // seconds of game time
    float magnitude = 0.2f;  // largest offset, in units, at the start

    // Starts one shake on this camera.
    void Shake();
    bool shaking() const { return shaking_; }

    // One shake on the given camera object, adding the effect when it has none.
    static CameraShake& ShakeOnce(GameObject& camera);

    void LateUpdate() override;
    void OnDisable() override;

private:
    void Restore();

    bool shaking_ = false;
    float elapsed_ = 0;
    Vector3 rest_{0, 0, 0};
};

}  // namespace tf
