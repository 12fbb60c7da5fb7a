/*
 * Reduces a sphere collider to one scaled radius, the measurement its shape is built from.
 */
#include "physics/SphereCollider.h"

namespace tf {

void SphereCollider::Reflect(TypeBuilder<SphereCollider>& t) {
    TF_FIELD(t, radius);
}
TF_REGISTER(SphereCollider)

ShapeDesc SphereCollider::Describe(Vector3 scale) const {
    ShapeDesc d;
    d.kind = ShapeDesc::Kind::Sphere;
    // Radius -0.5 at scale (1, 3, 2) gives 1.5.
    d.dims.x = std::abs(radius) * std::max(scale.x, std::max(scale.y, scale.z));
    return d;
}

}  // namespace tf
