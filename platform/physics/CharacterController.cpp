/*
 * Describes the controller's upright capsule and turns movement requests into sweeps run by the
 * physics world. SimpleMove builds a displacement from speed and gravity and passes it to Move,
 * which hands it to the world; the resulting flags come back through isGrounded.
 */
#include "physics/CharacterController.h"

#include "core/GameObject.h"
#include "core/Log.h"
#include "core/Time.h"
#include "physics/Physics.h"
#include "physics/PhysicsWorld.h"

namespace tf {

void CharacterController::Reflect(TypeBuilder<CharacterController>& t) {
    TF_FIELD(t, height);
    TF_FIELD(t, radius);
    TF_FIELD(t, skinWidth);
    TF_FIELD(t, slopeLimit);
    TF_FIELD(t, stepOffset);
    TF_FIELD(t, minMoveDistance);
}
TF_REGISTER(CharacterController)

ShapeDesc CharacterController::Describe(Vector3 scale) const {
    ShapeDesc d;
    d.kind = ShapeDesc::Kind::Capsule;
    d.axis = 1;
    d.dims.x = std::abs(radius) * std::max(scale.x, scale.z);
    d.dims.y = std::max(std::abs(height) * scale.y, 2.f * d.dims.x);
    return d;
}

CollisionFlags CharacterController::Move(Vector3 motion) {
    if (!world_ || !isActiveAndEnabled()) {
        if (!warnedInactive_) {
            Log::Warning("physics: Move called on the inactive character controller of \"" +
                         gameObject().name + "\"");
            // Stays set, so later calls while inactive return None without logging again.
            warnedInactive_ = true;
        }
        return CollisionFlags::None;
    }
    return world_->MoveController(*this, motion);
}

bool CharacterController::SimpleMove(Vector3 speed) {
    const float dt = Time::deltaTime;
    // isGrounded still tells of the previous move here, so this must run before Move. In the air
    // speed builds up: from 0, gravity -10 and a 0.1 s frame give -1, then -2.
    fallSpeed_ = isGrounded() ? 0.f : fallSpeed_ + Physics::gravity.y * dt;
    Move(Vector3(speed.x, 0, speed.z) * dt + Vector3(0, fallSpeed_ * dt, 0));
    return isGrounded();
}

}  // namespace tf
