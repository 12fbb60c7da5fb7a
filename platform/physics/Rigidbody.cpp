/*
 * Collects what game code asks of a rigid body until the physics world takes it up. Forces,
 * velocity changes, target poses and sleep requests are only stored here; none of these methods
 * touches Bullet directly. OnEnable joins the current engine's PhysicsWorld, and later calls go
 * through world_, which is tested first because a body may be in no world.
 */
#include "physics/Rigidbody.h"

#include "core/Engine.h"
#include "core/Transform.h"
#include "physics/PhysicsWorld.h"

namespace tf {

void Rigidbody::Reflect(TypeBuilder<Rigidbody>& t) {
    TF_FIELD(t, mass);
    TF_FIELD(t, drag);
    TF_FIELD(t, angularDrag);
    TF_FIELD(t, useGravity);
    TF_FIELD(t, isKinematic);
    TF_FIELD(t, freezeRotation);
    TF_FIELD(t, constraints);
    t.Op("WakeUp", &Rigidbody::WakeUp);
    t.Op("Sleep", &Rigidbody::Sleep);
}
TF_REGISTER(Rigidbody)

void Rigidbody::OnEnable() {
    Engine::Current().System<PhysicsWorld>().AddBody(*this);
}

void Rigidbody::OnDisable() {
    if (world_) {
        world_->RemoveBody(*this);
    }
}

Rigidbody::~Rigidbody() {
    // Passing false keeps Exit callbacks from going out while the body is being destroyed.
    if (world_) {
        world_->RemoveBody(*this, false);
    }
}

// Replaces the velocity and drops changes added before it, while those added afterwards still
// count. Forces already in force_ are kept.
void Rigidbody::SetVelocity(Vector3 v) {
    velocity_ = v;
    velocitySet_ = true;
    deltaVelocity_ = Vec3::zero;
}

void Rigidbody::SetAngularVelocity(Vector3 w) {
    angularVelocity_ = w;
    angularVelocitySet_ = true;
    deltaAngularVelocity_ = Vec3::zero;
}

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
    if (isKinematic) {
        return;
    }
    // The floor keeps the impulse division finite when mass is zero or negative.
    const float m = std::max(mass, 1e-4f);
    switch (mode) {
        case ForceMode::Force:
            force_ += force;
            break;
        case ForceMode::Acceleration:
            // Multiplied by mass to share force_ with real forces: at mass 2, an acceleration of 3
            // adds 6. An impulse of 6 goes the other way and adds a velocity change of 3.
            force_ += force * m;
            break;
        case ForceMode::Impulse:
            deltaVelocity_ += force / m;
            break;
        case ForceMode::VelocityChange:
            deltaVelocity_ += force;
            break;
    }
}

void Rigidbody::AddRelativeForce(Vector3 force, ForceMode mode) {
    AddForce(transform().rotation() * force, mode);
}

void Rigidbody::AddTorque(Vector3 torque, ForceMode mode) {
    if (isKinematic) {
        return;
    }
    // Each mode keeps its own sum, because turning one into another takes the body's inertia,
    // which is not at hand here.
    switch (mode) {
        case ForceMode::Force:
            torque_ += torque;
            break;
        case ForceMode::Acceleration:
            angularAcceleration_ += torque;
            break;
        case ForceMode::Impulse:
            torqueImpulse_ += torque;
            break;
        case ForceMode::VelocityChange:
            deltaAngularVelocity_ += torque;
            break;
    }
}

void Rigidbody::MovePosition(Vector3 position) {
    movePosition_ = position;
    hasMovePosition_ = true;
}

void Rigidbody::MoveRotation(Quaternion rotation) {
    moveRotation_ = rotation;
    hasMoveRotation_ = true;
}

bool Rigidbody::IsSleeping() const {
    return world_ && world_->IsSleeping(*this);
}

void Rigidbody::WakeUp() {
    wakeRequested_ = true;
    // The two requests exclude each other, so the later of WakeUp and Sleep wins.
    sleepRequested_ = false;
    if (world_) {
        world_->BodyStateChanged();
    }
}

void Rigidbody::Sleep() {
    sleepRequested_ = true;
    wakeRequested_ = false;
    if (world_) {
        world_->BodyStateChanged();
    }
}

void Rigidbody::ClearPending() {
    // Leaves the velocities themselves and the MovePosition and MoveRotation targets, with their
    // flags, as they are.
    force_ = torque_ = torqueImpulse_ = angularAcceleration_ = Vec3::zero;
    deltaVelocity_ = deltaAngularVelocity_ = Vec3::zero;
    velocitySet_ = angularVelocitySet_ = false;
    sleepRequested_ = wakeRequested_ = false;
}

}  // namespace tf
