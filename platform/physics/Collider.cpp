/*
 * Ties a collider's lifetime to the physics world and builds the Bullet shape for its
 * measurements. Enabling registers it, and disabling or destruction removes it if world_ is still
 * set. Queries about its body and bounds go to the world while it is registered and fall back to
 * the object hierarchy or transform otherwise.
 */
#include "physics/Collider.h"

#include <btBulletCollisionCommon.h>

#include "core/Engine.h"
#include "core/GameObject.h"
#include "physics/BulletMath.h"
#include "physics/PhysicsWorld.h"
#include "physics/Rigidbody.h"

namespace tf {

void Collider::Reflect(TypeBuilder<Collider>& t) {
    TF_FIELD(t, isTrigger);
    TF_FIELD(t, center);
}
TF_REGISTER(Collider)

void Collider::OnEnable() {
    Engine::Current().System<PhysicsWorld>().AddCollider(*this);
}

void Collider::OnDisable() {
    if (world_) {
        world_->RemoveCollider(*this);
    }
}

Collider::~Collider() {
    // The engine always disables a collider before it goes; this only
    // covers a collider freed outside that order.
    if (world_) {
        world_->RemoveCollider(*this, false);
    }
}

Rigidbody* Collider::attachedRigidbody() const {
    if (world_) {
        return world_->RigidbodyOf(*this);
    }
    return GetComponentInParent<Rigidbody>();
}

Bounds Collider::bounds() const {
    if (world_) {
        return world_->BoundsOf(*this);
    }
    // Outside the world there is no shape to measure, so this is an empty box at the object's
    // origin, without center applied.
    return Bounds(transform().position(), Vec3::zero);
}

std::unique_ptr<btCollisionShape> Collider::CreateShape(const ShapeDesc& d) const {
    constexpr float kTiny = 1e-4f;
    switch (d.kind) {
        case ShapeDesc::Kind::Box: {
            // A flat or zero-sized box keeps a half extent of at least kTiny on each axis.
            const Vector3 half = glm::max(d.dims, Vector3(kTiny));
            auto box = std::make_unique<btBoxShape>(bt::ToBt(half));
            // Bullet keeps the margin inside the box; small boxes need a small one.
            const float smallest = std::min(half.x, std::min(half.y, half.z));
            // A smallest half extent of 0.1 gives a margin of 0.02; from 0.2 upwards it stays at
            // 0.04.
            box->setMargin(std::min(0.04f, 0.2f * smallest));
            return box;
        }
        case ShapeDesc::Kind::Sphere:
            return std::make_unique<btSphereShape>(std::max(d.dims.x, kTiny));
        case ShapeDesc::Kind::Capsule: {
            const float r = std::max(d.dims.x, kTiny);
            // Bullet wants the length between the hemisphere centres, not the whole height: height
            // 2 with radius 0.5 leaves 1.
            const float cylinder = std::max(d.dims.y - 2.f * r, 0.f);
            if (d.axis == 0) {
                return std::make_unique<btCapsuleShapeX>(r, cylinder);
            }
            if (d.axis == 2) {
                return std::make_unique<btCapsuleShapeZ>(r, cylinder);
            }
            return std::make_unique<btCapsuleShape>(r, cylinder);
        }
        default:
            // Kinds without a case above give no shape, so callers must handle null.
            return nullptr;
    }
}

}  // namespace tf
