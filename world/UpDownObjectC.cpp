/*
 * Moves the object each frame and reverses it whenever the timer reaches the duration.
 */
#include "world/UpDownObjectC.h"

namespace tf {

void UpDownObjectC::Reflect(TypeBuilder<UpDownObjectC>& t) {
    TF_FIELD(t, moveX);
    TF_FIELD(t, moveY);
    TF_FIELD(t, moveZ);
    TF_FIELD(t, wait);
    TF_FIELD(t, duration);
}
TF_REGISTER(UpDownObjectC)

void UpDownObjectC::Update() {
    const float dt = Time::deltaTime;
    transform().Translate(Vector3(moveX, moveY, moveZ) * dt, Space::Self);
    if (wait >= duration) {
        // The fields themselves flip, so they hold the current direction rather than the
        // configured one.
        moveX = -moveX;
        moveY = -moveY;
        moveZ = -moveZ;
        wait = 0;
    } else {
        wait += dt;
    }
}

}  // namespace tf
