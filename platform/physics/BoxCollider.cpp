#include "physics/BoxCollider.h"

namespace tf {

void BoxCollider::Reflect(TypeBuilder<BoxCollider>& t) {
    t.Field("size", &BoxCollider::size);
}
TF_REGISTER(BoxCollider)

ShapeDesc BoxCollider::Describe(Vector3 scale) const {
    ShapeDesc d;
    d.kind = ShapeDesc::Kind::Box;
    d.dims = glm::abs(size) * scale * 0.5f;
    return d;
}

}  // namespace tf
