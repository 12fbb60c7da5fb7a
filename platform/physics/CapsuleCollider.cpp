/*
 * Reduces the capsule's settings and the object's scale to one radius, one length and an axis.
 */
#include "physics/CapsuleCollider.h"

namespace tf {

void CapsuleCollider::Reflect(TypeBuilder<CapsuleCollider>& t) {
    TF_FIELD(t, radius);
    TF_FIELD(t, height);
    TF_FIELD(t, direction);
}
TF_REGISTER(CapsuleCollider)

ShapeDesc CapsuleCollider::Describe(Vector3 scale) const {
    ShapeDesc d;
    d.kind = ShapeDesc::Kind::Capsule;
    d.axis = std::clamp(direction, 0, 2);
    const int a = d.axis, b = (a + 1) % 3, c = (a + 2) % 3;
    d.dims.x = std::abs(radius) * std::max(scale[b], scale[c]);
    // Never shorter than its diameter: radius 0.5, height 2, direction 1 and scale (3, 1, 1) give
    // radius 1.5 and length 3, a sphere.
    d.dims.y = std::max(std::abs(height) * scale[a], 2.f * d.dims.x);
    return d;
}

}  // namespace tf
