#pragma once

#include <cstdint>

#include "core/Component.h"
#include "core/Math.h"

namespace tf {

class PhysicsWorld;

enum class ForceMode : uint8_t {
    Force,           // mass * distance / time², spread over the next physics step
    Acceleration,    // distance / time², regardless of mass
    Impulse,         // mass * distance / time, at once
    VelocityChange,  // distance / time, regardless of mass
};

// Axes a rigid body may not move along or turn about; combine with |.
namespace RigidbodyConstraints {
inline constexpr int None = 0;
inline constexpr int FreezePositionX = 1 << 1;
inline constexpr int FreezePositionY = 1 << 2;
inline constexpr int FreezePositionZ = 1 << 3;
inline constexpr int FreezeRotationX = 1 << 4;
inline constexpr int FreezeRotationY = 1 << 5;
inline constexpr int FreezeRotationZ = 1 << 6;
inline constexpr int FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ;
inline constexpr int FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ;
inline constexpr int FreezeAll = FreezePosition | FreezeRotation;
}  // namespace RigidbodyConstraints

// A body moved by the physics simulation (dynamic) or by game code
// (kinematic). Its solid colliders, on its object and below it, make up its
// shape. Dynamic bodies write their pose to the transform after each physics
// step; moving the transform of a dynamic body teleports it.
class Rigidbody : public Behaviour {
public:
    TF_COMPONENT(Rigidbody, Behaviour)

    float mass = 1;
    float drag = 0;             // linear damping per second
    float angularDrag = 0.05f;  // angular damping per second
    bool useGravity = true;
    bool isKinematic = false;
    bool freezeRotation = false;
    int constraints = RigidbodyConstraints::None;

    Vector3 velocity() const { return velocity_; }
    void SetVelocity(Vector3 v);
    Vector3 angularVelocity() const { return angularVelocity_; }  // radians per second
    void SetAngularVelocity(Vector3 w);

    // Forces apply at the next physics step (a step of FixedUpdate's forces
    // applies in that same step); kinematic bodies ignore them.
    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
    void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(Vector3 force, ForceMode mode = ForceMode::Force);
    // Moves the body to a pose at the next physics step: a kinematic body
    // sweeps there and pushes what is in its way.
    void MovePosition(Vector3 position);
    void MoveRotation(Quaternion rotation);

    // Whether the simulation has put the body to rest; WakeUp ends that.
    bool IsSleeping() const;
    void WakeUp();
    void Sleep();

    void OnEnable() override;
    void OnDisable() override;
    ~Rigidbody() override;

private:
    friend class PhysicsWorld;
    PhysicsWorld* world_ = nullptr;
    int32_t slot_ = -1;

    Vector3 velocity_{0, 0, 0};
    Vector3 angularVelocity_{0, 0, 0};
    // Waiting for the next step.
    Vector3 force_{0, 0, 0};
    Vector3 torque_{0, 0, 0};
    Vector3 torqueImpulse_{0, 0, 0};
    Vector3 angularAcceleration_{0, 0, 0};
    Vector3 deltaVelocity_{0, 0, 0};
    Vector3 deltaAngularVelocity_{0, 0, 0};
    bool velocitySet_ = false;
    bool angularVelocitySet_ = false;
    bool hasMovePosition_ = false;
    bool hasMoveRotation_ = false;
    Vector3 movePosition_{0, 0, 0};
    Quaternion moveRotation_{1, 0, 0, 0};
    bool sleepRequested_ = false;
    bool wakeRequested_ = false;
    void ClearPending();
};

}  // namespace tf
