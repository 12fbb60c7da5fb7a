#pragma once

#include <string>

#include "core/Core.h"
#include "physics/Collider.h"

namespace tf {

// Straight flight of a projectile along a direction in its own frame; it
// ends on the first creature it meets or after its lifetime.
class BulletShotC : public Behaviour {
public:
    TF_COMPONENT(BulletShotC, Behaviour)

    float Speed = 20;
    Vector3 relativeDirection{0, 0, 1};
    float duration = 1;
    std::string shooterTag = "Player";
    Ref<GameObject> hitEffect;

    void Start() override;
    void Update() override;
    void OnTriggerEnter(Collider& other) override;
};

}  // namespace tf
