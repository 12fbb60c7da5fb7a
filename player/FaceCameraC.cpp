/*
 * Start records the world offset from the parent; LateUpdate puts it back and copies the main
 * camera's rotation, once the frame's ordinary updates are done.
 */
#include "player/FaceCameraC.h"

#include "render/Camera.h"

namespace tf {

void FaceCameraC::Reflect(TypeBuilder<FaceCameraC>&) {}
TF_REGISTER(FaceCameraC)

void FaceCameraC::Start() {
    if (const Transform* holder = transform().parent()) {
        above_ = transform().position() - holder->position();
    }
}

void FaceCameraC::LateUpdate() {
    if (const Transform* holder = transform().parent()) {
        // Adding a world offset, not a local one, keeps the holder's rotation out of the position.
        transform().SetPosition(holder->position() + above_);
    }
    if (const Camera* camera = Camera::main()) {
        transform().SetRotation(camera->transform().rotation());
    }
}

}  // namespace tf
