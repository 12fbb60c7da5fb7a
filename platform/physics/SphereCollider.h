#pragma once

#include "physics/Collider.h"

namespace tf {

// A sphere around center; the object's largest scale axis scales the radius.
class SphereCollider : public Collider {
public:
    TF_COMPONENT(SphereCollider, Collider)
    float radius = 0.5f;

    ShapeDesc Describe(Vector3 scale) const override;
};

}  // namespace tf
