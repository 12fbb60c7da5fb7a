// CharacterController::Move: capsule sweeps that stop short of solids and
// slide along them, then a push out of anything the capsule still overlaps.
#include <cmath>

#include "core/Engine.h"
#include "core/Log.h"
#include "core/Time.h"
#include "physics/BulletMath.h"
#include "physics/CharacterController.h"
#include "physics/HitFilter.h"
#include "physics/PhysicsWorld.h"

namespace tf {

using bt::ToBt;
using bt::ToTf;

namespace {
constexpr int kMaxSlides = 4;
// Normals with a vertical part beyond this touch a hemisphere (Below/Above);
// closer to horizontal they touch the sides.
constexpr float kFlagSlope = 0.05f;
constexpr int kRecoveryPasses = 3;
// How far short of contact a sweep stops, so that the next one starts clear.
constexpr float kContactGap = 1e-4f;
constexpr float kRecoveryTolerance = 1e-4f;

float SkinOf(const CharacterController& cc) {
    return std::max(cc.skinWidth, 1e-3f);
}

// Which part of the capsule a surface with this normal touches.
CollisionFlags PartTouched(Vector3 normal) {
    if (normal.y > kFlagSlope) {
        return CollisionFlags::Below;
    }
    if (normal.y < -kFlagSlope) {
        return CollisionFlags::Above;
    }
    return CollisionFlags::Sides;
}

// How far along dir the capsule goes towards a contact at distance dist:
// kContactGap short of it, measured along the normal.
float TravelToContact(float dist, Vector3 dir, Vector3 normal) {
    const float approach = std::max(-Vec3::Dot(dir, normal), 0.1f);
    return std::max(0.f, dist - kContactGap / approach);
}

// A move that slid along one surface and now meets another follows the
// crease between them.
Vector3 AlongCrease(Vector3 remaining, Vector3 lastPlane, Vector3 plane) {
    if (Vec3::Dot(lastPlane, plane) < 0.999f) {
        const Vector3 crease = Vec3::Cross(lastPlane, plane);
        if (glm::length2(crease) > 1e-8f) {
            const Vector3 c = glm::normalize(crease);
            return c * Vec3::Dot(remaining, c);
        }
    }
    return remaining;
}
}  // namespace

// One Move in progress: what it was asked, where the capsule is and what it
// touched so far.
struct PhysicsWorld::ControllerMove {
    CharacterController& cc;
    Transform& transform;  // the controller's, moved at the end
    HitFilter filter;
    Vector3 motion;
    Vector3 offset;   // the capsule's centre from the object's origin (upright, not turned)
    Vector3 start;    // the capsule's centre before the move
    Vector3 pos;      // and now
    size_t firstHit;  // this move's hits in controllerHits_ start here
    CollisionFlags flags = CollisionFlags::None;
};

const btConvexShape* PhysicsWorld::SweepShapeFor(float radius, float cylinder) {
    for (const SweepShape& s : sweepShapes_) {
        if (s.radius == radius && s.cylinder == cylinder) {
            return s.shape.get();
        }
    }
    sweepShapes_.push_back({radius, cylinder, std::make_unique<btCapsuleShape>(radius, cylinder)});
    return sweepShapes_.back().shape.get();
}

CollisionFlags PhysicsWorld::MoveController(CharacterController& cc, Vector3 motion) {
    EnsureSynced();
    if (!cc.body_) {
        // Not in the world: nothing to meet.
        Transform& t = cc.transform();
        t.SetPosition(t.position() + motion);
        return CollisionFlags::None;
    }
    PrepareSweep(cc);
    Transform& t = *cc.moveTransform_;
    const Vector3 offset = cc.center * glm::abs(t.lossyScale());
    const Vector3 start = t.position() + offset;
    ControllerMove move{.cc = cc,
                        .transform = t,
                        .filter = HitFilter::ForController(*this, cc.slot_),
                        .motion = motion,
                        .offset = offset,
                        .start = start,
                        .pos = start,
                        .firstHit = controllerHits_.size()};
    if (glm::length(motion) >= cc.minMoveDistance) {
        SweepAndSlide(move);
    }
    PushOutOfOverlaps(move);
    SettleController(move);
    SendControllerHits(cc, move.firstHit);
    return move.flags;
}

void PhysicsWorld::PrepareSweep(CharacterController& cc) {
    const float radius = cc.shapeRadius_;
    const float skin = SkinOf(cc);
    // Sweeps move a capsule grown by the skin, so that the controller rests
    // skinWidth off surfaces and a move towards one it rests on touches it.
    if (!cc.sweepShape_ || cc.sweepRadius_ != radius + skin || cc.sweepHeight_ != cc.shapeHeight_) {
        cc.sweepRadius_ = radius + skin;
        cc.sweepHeight_ = cc.shapeHeight_;
        cc.sweepShape_ =
            SweepShapeFor(cc.sweepRadius_, std::max(cc.shapeHeight_ - 2.f * radius, 0.f));
    }
    if (cc.slopeOf_ != cc.slopeLimit) {
        cc.slopeOf_ = cc.slopeLimit;
        cc.cosSlope_ = std::cos(glm::radians(std::clamp(cc.slopeLimit, 0.f, 90.f)));
    }
}

void PhysicsWorld::SweepAndSlide(ControllerMove& move) {
    // What the capsule stops at: the nearest collider the filter lets through.
    struct Sweep : btCollisionWorld::ClosestConvexResultCallback {
        HitFilter filter;
        int32_t hitSlot = -1;
        Sweep(const HitFilter& f, const btVector3& a, const btVector3& b)
            : ClosestConvexResultCallback(a, b), filter(f) {
            m_collisionFilterGroup = kKinematic;
            m_collisionFilterMask = kSolids;
        }
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            return filter.Accepts(proxy);
        }
        btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool inWorld) override {
            const int s = r.m_hitCollisionObject->getUserIndex();
            hitSlot = filter.world.PartOf(
                s, r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1);
            return ClosestConvexResultCallback::addSingleResult(r, inWorld);
        }
    };

    const Vector3 moveDir = Vec3::Normalized(move.motion);
    Vector3 remaining = move.motion;
    Vector3 lastPlane{0, 0, 0};
    bool hadPlane = false;
    float travelled = 0;
    btTransform from = btTransform::getIdentity();
    btTransform to = btTransform::getIdentity();
    for (int iter = 0; iter < kMaxSlides; ++iter) {
        const float len = glm::length(remaining);
        if (len < 1e-5f) {
            break;
        }
        const Vector3 dir = remaining / len;
        from.setOrigin(ToBt(move.pos));
        to.setOrigin(ToBt(move.pos + remaining));
        Sweep sweep(move.filter, from.getOrigin(), to.getOrigin());
        world_->convexSweepTest(move.cc.sweepShape_, from, to, sweep, 0);
        if (!sweep.hasHit()) {
            move.pos += remaining;
            break;
        }
        Vector3 n = Vec3::Normalized(ToTf(sweep.m_hitNormalWorld));
        if (Vec3::Dot(n, dir) > 0) {
            n = -n;  // the back of a triangle
        }
        const float step = TravelToContact(len * sweep.m_closestHitFraction, dir, n);
        move.pos += dir * step;
        travelled += step;
        move.flags = move.flags | PartTouched(n);
        RecordHit(move, sweep.hitSlot, ToTf(sweep.m_hitPointWorld), n, moveDir, travelled);

        // Slide along the surface with what is left.
        remaining = dir * (len - step);
        const Vector3 plane = SlidePlane(move.cc, n, remaining);
        remaining = Vec3::ProjectOnPlane(remaining, plane);
        if (hadPlane) {
            remaining = AlongCrease(remaining, lastPlane, plane);
        }
        lastPlane = plane;
        hadPlane = true;
        if (Vec3::Dot(remaining, move.motion) <= 0) {
            break;  // never back against the move
        }
    }
}

Vector3 PhysicsWorld::SlidePlane(const CharacterController& cc, Vector3 normal, Vector3 remaining) {
    if (normal.y > kFlagSlope && normal.y < cc.cosSlope_) {
        // Steeper than the slope limit: it does not lift the capsule, unless
        // the edge is low enough to step onto.
        const float skin = SkinOf(cc);
        const float contactHeight = (cc.shapeRadius_ + skin) * (1.f - normal.y) - skin;
        const Vector3 slid = Vec3::ProjectOnPlane(remaining, normal);
        if (contactHeight > cc.stepOffset && slid.y > std::max(remaining.y, 0.f)) {
            const Vector3 wall = Vec3::Normalized(Vector3(normal.x, 0, normal.z));
            if (wall != Vec3::zero) {
                return wall;
            }
        }
    }
    return normal;
}

void PhysicsWorld::RecordHit(ControllerMove& move, int32_t hitSlot, Vector3 point, Vector3 normal,
                             Vector3 moveDir, float travelled) {
    if (hitSlot < 0) {
        return;
    }
    Collider* const collider = entries_[hitSlot].collider;
    for (size_t i = move.firstHit; i < controllerHits_.size(); ++i) {
        if (controllerHits_[i].collider == collider) {
            return;  // once per collider and move
        }
    }
    if (!AliveCollider(hitSlot)) {
        return;
    }
    ControllerColliderHit hit;
    hit.controller = &move.cc;
    hit.collider = collider;
    hit.point = point;
    hit.normal = normal;
    hit.moveDirection = moveDir;
    hit.moveLength = travelled;
    controllerHits_.push_back(std::move(hit));
}

void PhysicsWorld::PushOutOfOverlaps(ControllerMove& move) {
    // Push out of anything the sweeps could not see (what moved into the
    // capsule, or a start inside a surface): the deepest overlap each pass.
    struct Overlap : btCollisionWorld::ContactResultCallback {
        HitFilter filter;
        const btCollisionObject* self;
        float deepest = -kRecoveryTolerance;
        btVector3 push{0, 0, 0};
        Overlap(const HitFilter& f, const btCollisionObject* o) : filter(f), self(o) {
            m_collisionFilterGroup = kKinematic;
            m_collisionFilterMask = kSolids;
        }
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            return filter.Accepts(proxy);
        }
        btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                                 const btCollisionObjectWrapper*, int, int) override {
            const float d = cp.getDistance();
            if (d < deepest) {
                deepest = d;
                // The normal points from object 1 to object 0.
                push =
                    w0->getCollisionObject() == self ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB;
            }
            return 0;
        }
    };
    btCollisionObject* self = move.cc.body_;
    for (int pass = 0; pass < kRecoveryPasses; ++pass) {
        self->setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(move.pos)));
        Overlap overlap(move.filter, self);
        world_->contactTest(self, overlap);
        if (overlap.deepest >= -kRecoveryTolerance) {
            break;
        }
        move.pos += ToTf(overlap.push) * (-overlap.deepest + kRecoveryTolerance);
    }
}

void PhysicsWorld::SettleController(const ControllerMove& move) {
    CharacterController& cc = move.cc;
    Transform& t = move.transform;
    btCollisionObject* self = cc.body_;
    self->setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(move.pos)));
    world_->updateSingleAabb(self);
    cc.placedCenter_ = move.pos;
    t.SetPosition(move.pos - move.offset);
    // The sync may skip this controller if nothing changes it before then.
    const ShapeDesc now = cc.Describe(glm::abs(t.lossyScale()));
    if (now.dims.x == cc.shapeRadius_ && now.dims.y == cc.shapeHeight_) {
        cc.movedTo_ = t.localPosition();
        cc.moveStamp_ = syncStamp_;
    }
    cc.collisionFlags_ = move.flags;
    cc.velocity_ = Time::deltaTime > 0 ? (move.pos - move.start) / Time::deltaTime : Vec3::zero;
}

void PhysicsWorld::SendControllerHits(CharacterController& cc, size_t firstHit) {
    // Hits go out after the move, once per collider; a handler may move the
    // controller again or take it away.
    const size_t lastHit = controllerHits_.size();
    if (lastHit == firstHit) {
        return;
    }
    Ref<CharacterController> alive(cc);
    Engine& engine = Engine::Current();
    for (size_t i = firstHit; i < lastHit; ++i) {
        const ControllerColliderHit hit = controllerHits_[i];
        const auto& comps = alive->gameObject().components();
        for (size_t k = 0; k < comps.size(); ++k) {
            auto* b = dynamic_cast<Behaviour*>(comps[k].get());
            if (!b) {
                continue;
            }
            if (!alive || !hit.collider) {
                break;
            }
            ControllerColliderHit arg = hit;
            engine.Guard(*b, "OnControllerColliderHit", [&] { b->OnControllerColliderHit(arg); });
        }
        if (!alive) {
            break;
        }
    }
    controllerHits_.resize(firstHit);
}

}  // namespace tf
