#pragma once

#include "physics/Collider.h"

namespace tf {

// A capsule around center along one local axis (direction: 0 x, 1 y, 2 z);
// height is the whole length, hemispheres included.
class CapsuleCollider : public Collider {
public:
    TF_COMPONENT(CapsuleCollider, Collider)
    float radius = 0.5f;
    float height = 2.f;
    int direction = 1;

    ShapeDesc Describe(Vector3 scale) const override;
};

}  // namespace tf
