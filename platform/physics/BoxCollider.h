#pragma once

#include "physics/Collider.h"

namespace tf {

// A box of the given size around center, in the object's local space.
class BoxCollider : public Collider {
public:
    TF_COMPONENT(BoxCollider, Collider)
    Vector3 size{1, 1, 1};

    ShapeDesc Describe(Vector3 scale) const override;
};

}  // namespace tf
