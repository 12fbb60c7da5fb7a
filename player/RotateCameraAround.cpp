/*
 * Each frame turns the camera toward the target, then swings it around the vertical axis through
 * that point, which keeps its distance and height.
 */
#include "player/RotateCameraAround.h"

#include "render/Camera.h"

namespace tf {

void RotateCameraAround::Reflect(TypeBuilder<RotateCameraAround>& t) {
    TF_FIELD(t, cam);
    TF_FIELD(t, ObjectLookAt);
    TF_FIELD(t, speed);
}
TF_REGISTER(RotateCameraAround)

void RotateCameraAround::Start() {
    if (!cam) {
        if (Camera* main = Camera::main()) {
            cam = &main->gameObject();
        }
    }
    if (!ObjectLookAt) {
        ObjectLookAt = &transform();
    }
}

void RotateCameraAround::Update() {
    if (!cam || !ObjectLookAt) {
        return;
    }
    Transform& camera = cam->transform();
    camera.LookAt(ObjectLookAt->position());
    // Turns the camera along with its position, so it still faces the target; at 10 degrees per
    // second a circle takes 36 seconds.
    camera.RotateAround(ObjectLookAt->position(), Vec3::up, speed * Time::deltaTime);
}

}  // namespace tf
