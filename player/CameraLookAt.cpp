/*
 * Turns its object towards the target on every update; without a target the rotation stays as it
 * is.
 */
#include "player/CameraLookAt.h"

namespace tf {

void CameraLookAt::Reflect(TypeBuilder<CameraLookAt>& t) {
    TF_FIELD(t, target);
}
TF_REGISTER(CameraLookAt)

void CameraLookAt::Update() {
    if (target) {
        transform().LookAt(target->position());
    }
}

}  // namespace tf
