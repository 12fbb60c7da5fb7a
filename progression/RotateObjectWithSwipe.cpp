/*
 * Turns its object once per fixed step, by the scaled mouse movement while button 1 is held, else
 * by rotationSpeed about y. The amounts are per step, not per second.
 */
#include "progression/RotateObjectWithSwipe.h"

#include "input/Input.h"

namespace tf {

void RotateObjectWithSwipe::FixedUpdate() {
    if (Input::GetMouseButton(1)) {
        transform().Rotate(Vector3{-verticalSpeed * Input::GetAxis("Mouse Y"),
                                   -horizontalSpeed * Input::GetAxis("Mouse X"), 0});
    } else {
        transform().Rotate(Vector3{0, rotationSpeed, 0});
    }
}

void RotateObjectWithSwipe::Reflect(TypeBuilder<RotateObjectWithSwipe>& t) {
    TF_FIELD(t, horizontalSpeed);
    TF_FIELD(t, verticalSpeed);
    TF_FIELD(t, rotationSpeed);
}

TF_REGISTER(RotateObjectWithSwipe)

}  // namespace tf
