#include "world/UpDownObjectC.h"

namespace tf {

void UpDownObjectC::Reflect(TypeBuilder<UpDownObjectC>& t) {
    t.Field("moveX", &UpDownObjectC::moveX);
    t.Field("moveY", &UpDownObjectC::moveY);
    t.Field("moveZ", &UpDownObjectC::moveZ);
    t.Field("wait", &UpDownObjectC::wait);
    t.Field("duration", &UpDownObjectC::duration);
}
TF_REGISTER(UpDownObjectC)

void UpDownObjectC::Update() {
    const float dt = Time::deltaTime;
    transform().Translate(Vector3(moveX, moveY, moveZ) * dt, Space::Self);
    if (wait >= duration) {
        moveX = -moveX;
        moveY = -moveY;
        moveZ = -moveZ;
        wait = 0;
    } else {
        wait += dt;
    }
}

}  // namespace tf
