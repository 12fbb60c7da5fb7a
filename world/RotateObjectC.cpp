#include "world/RotateObjectC.h"

namespace tf {

void RotateObjectC::Reflect(TypeBuilder<RotateObjectC>& t) {
    t.Field("rotateX", &RotateObjectC::rotateX);
    t.Field("rotateY", &RotateObjectC::rotateY);
    t.Field("rotateZ", &RotateObjectC::rotateZ);
}
TF_REGISTER(RotateObjectC)

void RotateObjectC::Update() {
    transform().Rotate(Vector3(rotateX, rotateY, rotateZ) * Time::deltaTime, Space::Self);
}

}  // namespace tf
