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
}  // namespace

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
    const int32_t slot = cc.slot_;
    btCollisionObject* self = cc.body_;
    if (!self) {
        Transform& t = cc.transform();
        t.SetPosition(t.position() + motion);
        return CollisionFlags::None;
    }
    Transform& t = *cc.moveTransform_;
    const float radius = cc.shapeRadius_;
    const float skin = std::max(cc.skinWidth, 1e-3f);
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
    const btConvexShape* capsule = cc.sweepShape_;
    // The capsule's centre from the object's origin (upright, not turned).
    const Vector3 offset = cc.center * glm::abs(t.lossyScale());
    const Vector3 start = t.position() + offset;
    const float cosSlope = cc.cosSlope_;
    const HitFilter filter = HitFilter::ForController(*this, slot);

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

    const Vector3 moveDir = Vec3::Normalized(motion);
    const size_t firstHit = controllerHits_.size();
    CollisionFlags flags = CollisionFlags::None;
    Vector3 pos = start;
    Vector3 remaining = motion;
    Vector3 lastNormal{0, 0, 0};
    bool hadPlane = false;
    float travelled = 0;
    btTransform from = btTransform::getIdentity();
    btTransform to = btTransform::getIdentity();

    if (glm::length(motion) >= cc.minMoveDistance) {
        for (int iter = 0; iter < kMaxSlides; ++iter) {
            const float len = glm::length(remaining);
            if (len < 1e-5f) {
                break;
            }
            const Vector3 dir = remaining / len;
            from.setOrigin(ToBt(pos));
            to.setOrigin(ToBt(pos + remaining));
            Sweep sweep(filter, from.getOrigin(), to.getOrigin());
            world_->convexSweepTest(capsule, from, to, sweep, 0);
            if (!sweep.hasHit()) {
                pos += remaining;
                travelled += len;
                break;
            }
            Vector3 n = Vec3::Normalized(ToTf(sweep.m_hitNormalWorld));
            if (Vec3::Dot(n, dir) > 0) {
                n = -n;  // the back of a triangle
            }
            const float dist = len * sweep.m_closestHitFraction;
            const float approach = std::max(-Vec3::Dot(dir, n), 0.1f);
            const float step = std::max(0.f, dist - kContactGap / approach);
            pos += dir * step;
            travelled += step;

            CollisionFlags part = CollisionFlags::Sides;
            if (n.y > kFlagSlope) {
                part = CollisionFlags::Below;
            } else if (n.y < -kFlagSlope) {
                part = CollisionFlags::Above;
            }
            flags = flags | part;

            bool seen = false;
            for (size_t i = firstHit; i < controllerHits_.size() && !seen && sweep.hitSlot >= 0;
                 ++i) {
                seen = controllerHits_[i].collider == entries_[sweep.hitSlot].collider;
            }
            if (!seen && sweep.hitSlot >= 0 && AliveCollider(sweep.hitSlot)) {
                ControllerColliderHit hit;
                hit.controller = &cc;
                hit.collider = entries_[sweep.hitSlot].collider;
                hit.point = ToTf(sweep.m_hitPointWorld);
                hit.normal = n;
                hit.moveDirection = moveDir;
                hit.moveLength = travelled;
                controllerHits_.push_back(std::move(hit));
            }

            // Slide along the surface with what is left.
            remaining = dir * (len - step);
            Vector3 plane = n;
            if (n.y > kFlagSlope && n.y < cosSlope) {
                // Steeper than the slope limit: it does not lift the capsule,
                // unless the edge is low enough to step onto.
                const float contactHeight = (radius + skin) * (1.f - n.y) - skin;
                const Vector3 slid = Vec3::ProjectOnPlane(remaining, n);
                if (contactHeight > cc.stepOffset && slid.y > std::max(remaining.y, 0.f)) {
                    const Vector3 wall = Vec3::Normalized(Vector3(n.x, 0, n.z));
                    if (wall != Vec3::zero) {
                        plane = wall;
                    }
                }
            }
            remaining = Vec3::ProjectOnPlane(remaining, plane);
            if (hadPlane && Vec3::Dot(lastNormal, plane) < 0.999f) {
                // Two surfaces: follow the crease between them.
                const Vector3 crease = Vec3::Cross(lastNormal, plane);
                if (glm::length2(crease) > 1e-8f) {
                    const Vector3 c = glm::normalize(crease);
                    remaining = c * Vec3::Dot(remaining, c);
                }
            }
            lastNormal = plane;
            hadPlane = true;
            if (Vec3::Dot(remaining, motion) <= 0) {
                break;  // never back against the move
            }
        }
    }

    // Push out of anything the sweeps could not see (what moved into the
    // capsule, or a start inside a surface).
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
    for (int pass = 0; pass < kRecoveryPasses; ++pass) {
        self->setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(pos)));
        Overlap overlap(filter, self);
        world_->contactTest(self, overlap);
        if (overlap.deepest >= -kRecoveryTolerance) {
            break;
        }
        pos += ToTf(overlap.push) * (-overlap.deepest + kRecoveryTolerance);
    }

    // Settle: transform, Bullet pose and state.
    self->setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(pos)));
    world_->updateSingleAabb(self);
    cc.placedCenter_ = pos;
    t.SetPosition(pos - offset);
    // The sync may skip this controller if nothing changes it before then.
    const ShapeDesc now = cc.Describe(glm::abs(t.lossyScale()));
    if (now.dims.x == cc.shapeRadius_ && now.dims.y == cc.shapeHeight_) {
        cc.movedTo_ = t.localPosition;
        cc.moveStamp_ = syncStamp_;
    }
    cc.collisionFlags_ = flags;
    cc.velocity_ = Time::deltaTime > 0 ? (pos - start) / Time::deltaTime : Vec3::zero;

    // Hits go out after the move, once per collider; a handler may move the
    // controller again or take it away.
    const size_t lastHit = controllerHits_.size();
    if (lastHit == firstHit) {
        return flags;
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
    return flags;
}

}  // namespace tf
