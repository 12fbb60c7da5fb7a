#pragma once

#include "core/Core.h"
#include "physics/Collider.h"

namespace tf {

// A blast that rides along with its shooter for a moment; walls stop it
// unless it penetrates.
class BulletSetParentC : public Behaviour {
public:
    TF_COMPONENT(BulletSetParentC, Behaviour)

    float duration = 1;
    bool penetrate = false;
    Ref<GameObject> hitEffect;
    bool setRotation = false;
    Vector3 rotationSetTo{0, 0, 0};  // world Euler angles, degrees

    void Start() override;
    void OnTriggerEnter(Collider& other) override;
};

}  // namespace tf
