/*
 * Turns the object each frame by its rates times the frame time, so frame rate does not matter.
 */
#include "world/RotateObjectC.h"

namespace tf {

void RotateObjectC::Reflect(TypeBuilder<RotateObjectC>& t) {
    TF_FIELD(t, rotateX);
    TF_FIELD(t, rotateY);
    TF_FIELD(t, rotateZ);
}
TF_REGISTER(RotateObjectC)

void RotateObjectC::Update() {
    transform().Rotate(Vector3(rotateX, rotateY, rotateZ) * Time::deltaTime, Space::Self);
}

}  // namespace tf
