#pragma once

#include "physics/Collider.h"
#include "physics/Collision.h"

class btCollisionObject;
class btConvexShape;

namespace tf {

// A capsule moved by explicit displacements: Move sweeps it through the
// world, stops it skinWidth short of solid colliders and slides it along
// them. The capsule stays upright whatever the object's rotation: center is
// an offset along the world axes, scaled by the object's scale. It passes
// through triggers (and reports overlaps with them at the next physics step)
// and never through solids; other controllers block it.
//
// Climbing: a surface steeper than slopeLimit degrees does not lift the
// capsule unless the displacement itself rises; an edge that touches the
// lower hemisphere within stepOffset of the capsule's bottom is climbed
// whatever its slope.
class CharacterController : public Collider {
public:
    TF_COMPONENT(CharacterController, Collider)

    float height = 2;
    float radius = 0.5f;
    float skinWidth = 0.08f;
    float slopeLimit = 45;
    float stepOffset = 0.3f;
    float minMoveDistance = 0.001f;  // shorter moves are skipped

    // Moves by a world displacement and returns which parts of the capsule
    // touched something. Components on the object receive
    // OnControllerColliderHit once per collider touched, after the move.
    CollisionFlags Move(Vector3 motion);
    // Moves at a horizontal speed (units per second) for this frame's time,
    // with gravity; returns isGrounded.
    bool SimpleMove(Vector3 speed);

    bool isGrounded() const { return Any(collisionFlags_ & CollisionFlags::Below); }
    CollisionFlags collisionFlags() const { return collisionFlags_; }
    // The displacement of the last Move divided by the frame time.
    Vector3 velocity() const { return velocity_; }

    ShapeDesc Describe(Vector3 scale) const override;
    bool axisAligned() const override { return true; }

private:
    friend class PhysicsWorld;
    CollisionFlags collisionFlags_ = CollisionFlags::None;
    Vector3 velocity_{0, 0, 0};
    float fallSpeed_ = 0;
    bool warnedInactive_ = false;
    // Kept here by the physics world, so that a move touches little else:
    // the capsule in Bullet (null while it is not there), its size, the
    // sweep capsule and the centre last given to Bullet.
    Transform* moveTransform_ = nullptr;
    btCollisionObject* body_ = nullptr;
    const btConvexShape* sweepShape_ = nullptr;
    float shapeRadius_ = 0, shapeHeight_ = 0, sweepRadius_ = 0, sweepHeight_ = 0;
    float cosSlope_ = 0, slopeOf_ = -1;
    Vector3 placedCenter_{0, 0, 0};
    // A Move since the last sync left the transform here and found the
    // shape as Bullet has it: the sync need not look again.
    Vector3 movedTo_{0, 0, 0};
    uint32_t moveStamp_ = 0;
};

}  // namespace tf
