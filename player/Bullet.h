#pragma once

#include "core/Core.h"
#include "physics/Collider.h"

namespace tf {

// A test projectile: creeps forward and takes any "Cube" it touches with it.
class Bullet : public Behaviour {
public:
    TF_COMPONENT(Bullet, Behaviour)

    void Start() override;
    void Update() override;
    void OnTriggerEnter(Collider& other) override;
};

}  // namespace tf
