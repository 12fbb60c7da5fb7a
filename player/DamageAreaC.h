#pragma once

#include "core/Core.h"
#include "physics/Collider.h"

namespace tf {

// A fixed volume that hurts the player on entry.
class DamageAreaC : public Behaviour {
public:
    TF_COMPONENT(DamageAreaC, Behaviour)

    int damage = 50;

    void OnTriggerEnter(Collider& other) override;
};

}  // namespace tf
