/*
 * Turns the box's size into scaled half extents for the shared shape builder.
 */
#include "physics/BoxCollider.h"

namespace tf {

void BoxCollider::Reflect(TypeBuilder<BoxCollider>& t) {
    TF_FIELD(t, size);
}
TF_REGISTER(BoxCollider)

ShapeDesc BoxCollider::Describe(Vector3 scale) const {
    ShapeDesc d;
    d.kind = ShapeDesc::Kind::Box;
    // Size -2 at scale 3 gives 2 * 3 * 0.5 = 3.
    d.dims = glm::abs(size) * scale * 0.5f;
    return d;
}

}  // namespace tf
