/*
 * Each update joins the input direction with the fall speed carried over from the previous frame
 * and hands the controller one displacement. The fall speed alone builds up between frames; the
 * horizontal part is made afresh from the input.
 */
#include "player/CharacterMotorC.h"

#include <algorithm>

#include "physics/CharacterController.h"

namespace tf {

void CharacterMotorMovement::Reflect(TypeBuilder<CharacterMotorMovement>& t) {
    TF_FIELD(t, maxForwardSpeed);
    TF_FIELD(t, gravity);
    TF_FIELD(t, maxFallSpeed);
}
TF_REGISTER_RECORD(CharacterMotorMovement)

void CharacterMotorC::Reflect(TypeBuilder<CharacterMotorC>& t) {
    TF_FIELD(t, canControl);
    TF_FIELD(t, inputMoveDirection);
    TF_FIELD(t, movement);
}
TF_REGISTER(CharacterMotorC)

void CharacterMotorC::Update() {
    const float dt = Time::deltaTime;
    if (dt <= 0) {
        return;
    }
    if (!controller_) {
        controller_ = GetComponent<CharacterController>();
        if (!controller_) {
            return;
        }
    }
    if (!controller_->enabled()) {
        return;
    }

    Vector3 walk{0, 0, 0};
    if (canControl) {
        // The clamp counts the input's y as well, although only x and z are used below: (1, 1, 0)
        // at speed 10 walks at about 7.1.
        walk = Vec3::ClampMagnitude(inputMoveDirection, 1) * movement.maxForwardSpeed;
    }
    float fall = velocity_.y;
    if (movement.gravity > 0) {
        // Up is positive, so the cap is a lower bound: with gravity 10 and dt 0.1, a fall of -19.5
        // would become -20.5 and is held at -20.
        fall = std::max(fall - movement.gravity * dt, -movement.maxFallSpeed);
    } else {
        fall = 0;
    }
    velocity_ = Vector3{walk.x, fall, walk.z};
    if (Vec3::SqrMagnitude(velocity_) <= 0) {
        return;
    }

    controller_->Move(velocity_ * dt);
    // Landing ends the fall; the next frame starts again from rest.
    if (controller_->isGrounded() && velocity_.y < 0) {
        velocity_.y = 0;
    }
}

}  // namespace tf
