#pragma once

#include <cstdint>
#include <memory>

#include "core/Component.h"
#include "core/Math.h"
#include "physics/Bounds.h"

class btCollisionShape;

namespace tf {

class PhysicsWorld;
class Rigidbody;

// The measurements a collider's Bullet shape is built from, in world units
// (the object's scale applied). The physics world compares them at every
// sync and rebuilds the shape when they change.
struct ShapeDesc {
    enum class Kind : uint8_t { None, Box, Sphere, Capsule, Mesh, Heightfield };
    Kind kind = Kind::None;
    int axis = 1;  // capsule axis: 0 x, 1 y, 2 z
    Vector3 dims{0, 0,
                 0};  // box: half extents; sphere: x = radius; capsule: x = radius, y = height
    Vector3 offset{0, 0, 0};       // added to the collider's center (a heightfield's middle)
    const void* source = nullptr;  // mesh and heightfield data
    uint64_t version = 0;          // bumped when that data changes
    bool operator==(const ShapeDesc&) const = default;
};

// A shape that takes part in physics: solid, or a trigger that only reports
// overlaps. A collider belongs to the nearest Rigidbody or CharacterController
// on its object or above it, and moves with it; without one it is static.
// Colliders join the physics world while enabled and active.
class Collider : public Behaviour {
public:
    TF_COMPONENT(Collider, Behaviour)

    bool isTrigger = false;
    Vector3 center{0, 0, 0};  // in the object's local space

    // The rigid body this collider moves with, if any.
    Rigidbody* attachedRigidbody() const;
    // The world-space box around the collider as the physics world last saw it.
    Bounds bounds() const;

    void OnEnable() override;
    void OnDisable() override;
    ~Collider() override;

    // For the physics world: the shape's measurements at the given scale, and
    // the Bullet shape built from them (null when the collider has nothing to
    // collide with, such as an empty mesh).
    virtual ShapeDesc Describe(Vector3 scale) const = 0;
    virtual std::unique_ptr<btCollisionShape> CreateShape(const ShapeDesc& desc) const;
    // Terrain colliders follow their object's position only (no rotation or scale).
    virtual bool axisAligned() const { return false; }

protected:
    Collider() = default;
    // The world this collider is in while enabled, and its place there.
    PhysicsWorld* world_ = nullptr;
    int32_t slot_ = -1;

private:
    friend class PhysicsWorld;
};

}  // namespace tf
