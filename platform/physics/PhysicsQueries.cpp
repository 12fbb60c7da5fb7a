// Ray and overlap queries, ignored pairs and the debug outline of the world.
#include <algorithm>
#include <cmath>

#include "core/Log.h"
#include "physics/BulletMath.h"
#include "physics/HitFilter.h"
#include "physics/PhysicsWorld.h"
#include "physics/Rigidbody.h"

namespace tf {

using bt::ToBt;
using bt::ToTf;

namespace {
// Rays longer than this are cut; a hit far out is measured again on a short
// ray, as float fractions of very long rays lose precision.
constexpr float kMaxRayLength = 1e5f;
constexpr float kPreciseRayLength = 1000.f;

bool Finite(Vector3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
}  // namespace

// Casts up to twice. With an infinite maxDistance the first ray is 100000 long; a hit near 50
// shortens the second to about 51, where the hit fraction resolves the distance far more finely.
// Rays of 1000 or less are cast once.
bool PhysicsWorld::Raycast(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                           bool hitTriggers, RaycastHit* hit) {
    EnsureSynced();
    const float len = glm::length(direction);
    // The negated comparisons also reject NaN, which fails any comparison. An infinite maxDistance
    // passes and is cut to kMaxRayLength below.
    if (!(len > 1e-8f) || !(maxDistance > 0) || !Finite(origin) || !Finite(direction)) {
        return false;
    }
    const Vector3 dir = direction / len;

    struct Callback : btCollisionWorld::RayResultCallback {
        HitFilter filter;
        Vector3 dir;
        int32_t slot = -1;
        btVector3 normal{0, 0, 0};
        Callback(const HitFilter& f, Vector3 d) : filter(f), dir(d) {}
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            return filter.Accepts(proxy);
        }
        btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool inWorld) override {
            const PhysicsWorld& w = filter.world;
            const int s = r.m_collisionObject->getUserIndex();
            int32_t part = s;
            // A body's shape can hold several colliders. For a compound, Bullet gives the child's
            // index as m_triangleIndex, from which PartOf finds the collider that was hit.
            if (w.entries_[s].kind == Entry::Kind::Body) {
                part = w.PartOf(s, r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1);
            }
            if (!filter.AcceptsPart(part)) {
                // Returning the fraction unchanged makes the ray pass through: a rejected part
                // neither counts as the hit nor hides what lies behind it.
                return m_closestHitFraction;
            }
            btVector3 n =
                inWorld ? r.m_hitNormalLocal
                        : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
            // Leaving a surface from behind (the ray started inside it) is not a hit.
            if (n.dot(ToBt(dir)) > 0) {
                return m_closestHitFraction;
            }
            // Bullet offers hits nearer than m_closestHitFraction, so an accepted one replaces the
            // last without a comparison here.
            m_closestHitFraction = r.m_hitFraction;
            m_collisionObject = r.m_collisionObject;
            slot = part;
            normal = n;
            return r.m_hitFraction;
        }
    };

    const HitFilter filter = HitFilter::ForQuery(*this, hitTriggers ? kEverything : kSolids,
                                                 static_cast<uint32_t>(layerMask));
    float reach = std::min(maxDistance, kMaxRayLength);
    for (int pass = 0; pass < 2; ++pass) {
        Callback cb(filter, dir);
        const btVector3 from = ToBt(origin);
        const btVector3 to = ToBt(origin + dir * reach);
        world_->rayTest(from, to, cb);
        if (!cb.hasHit() || cb.slot < 0) {
            return false;
        }
        const float distance = cb.m_closestHitFraction * reach;
        // The extra unit leaves room for the error of the first measurement. A hit within the last
        // unit of the ray is not cast again, as the second ray would be no shorter.
        if (pass == 0 && reach > kPreciseRayLength && distance + 1.f < reach) {
            reach = distance + 1.f;
            continue;
        }
        if (hit) {
            hit->distance = distance;
            hit->point = origin + dir * distance;
            hit->normal = Vec3::Normalized(ToTf(cb.normal));
            hit->collider = entries_[cb.slot].collider;
        }
        return true;
    }
    return false;
}

// Moves the shared query sphere to center and lets Bullet report what touches it. The sphere, the
// stamp and the marks belong to the world, so one overlap query must finish before the next
// begins.
int PhysicsWorld::OverlapSphere(Vector3 center, float radius, int layerMask, bool hitTriggers,
                                std::vector<Collider*>& out) {
    EnsureSynced();
    out.clear();
    if (!(radius >= 0) || !Finite(center)) {
        return 0;
    }
    // A radius of 0 is allowed and tested as a tiny sphere.
    querySphere_->setUnscaledRadius(std::max(radius, 1e-4f));
    queryObject_->setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
    // An entry whose mark equals the stamp is already in out, which saves clearing the marks for
    // each query. When the counter wraps to 0 they are cleared once, or a mark from long ago could
    // match and hide a collider.
    if (++queryStamp_ == 0) {
        for (Entry& e : entries_) {
            e.queryMark = 0;
        }
        queryStamp_ = 1;
    }

    struct Callback : btCollisionWorld::ContactResultCallback {
        PhysicsWorld& w;
        HitFilter filter;
        std::vector<Collider*>& out;
        Callback(PhysicsWorld& world, const HitFilter& f, std::vector<Collider*>& o)
            : w(world), filter(f), out(o) {}
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            return filter.Accepts(proxy);
        }
        btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                                 const btCollisionObjectWrapper* w1, int, int) override {
            // Points that are near but still apart are reported too; a distance of exactly 0
            // counts as touching.
            if (cp.getDistance() > 0) {
                return 0;
            }
            // The sphere can come as either wrapper, so the collider is the one that is not
            // queryObject_.
            const btCollisionObjectWrapper* other =
                w0->getCollisionObject() == w.queryObject_.get() ? w1 : w0;
            const int32_t slot = w.SlotOfWrapper(other);
            if (!w.AliveCollider(slot) || !filter.AcceptsPart(slot)) {
                return 0;
            }
            Entry& e = w.entries_[slot];
            if (e.queryMark != w.queryStamp_) {
                e.queryMark = w.queryStamp_;
                out.push_back(e.collider);
            }
            return 0;
        }
    } cb(*this,
         HitFilter::ForQuery(*this, hitTriggers ? kEverything : kSolids,
                             static_cast<uint32_t>(layerMask)),
         out);
    world_->contactTest(queryObject_.get(), cb);
    // Bullet reports in no useful order; sorting by id makes the result repeatable.
    std::sort(out.begin(), out.end(), [](const Collider* a, const Collider* b) {
        return a->GetInstanceID() < b->GetInstanceID();
    });
    return static_cast<int>(out.size());
}

// ---------------------------------------------------------------------------
// Ignored pairs

namespace {
// Puts the smaller id first, so (9, 4) and (4, 9) are stored and found as (4, 9).
std::pair<uint64_t, uint64_t> IdPair(const Collider& a, const Collider& b) {
    const uint64_t x = a.GetInstanceID(), y = b.GetInstanceID();
    return x < y ? std::pair{x, y} : std::pair{y, x};
}
}  // namespace

// One ignored pair among the colliders of a and b is enough for the two objects as a whole to
// count as ignored. A body without children is never ignored.
bool PhysicsWorld::EntriesIgnored(int32_t a, int32_t b) const {
    auto collidersOf = [&](int32_t s, const int32_t*& first, size_t& count, int32_t& single) {
        const Entry& e = entries_[s];
        if (e.kind == Entry::Kind::Body) {
            first = e.children.data();
            count = e.children.size();
        } else {
            // single belongs to the caller, so the pointer to it stays valid after the lambda
            // returns.
            single = s;
            first = &single;
            count = 1;
        }
    };
    const int32_t* fa;
    const int32_t* fb;
    size_t na, nb;
    int32_t sa = -1, sb = -1;
    collidersOf(a, fa, na, sa);
    collidersOf(b, fb, nb, sb);
    for (size_t i = 0; i < na; ++i) {
        for (size_t k = 0; k < nb; ++k) {
            const Collider* ca = entries_[fa[i]].collider;
            const Collider* cb = entries_[fb[k]].collider;
            if (ca && cb &&
                std::binary_search(ignored_.begin(), ignored_.end(), IdPair(*ca, *cb))) {
                return true;
            }
        }
    }
    return false;
}

// Keeps ignored_ sorted and free of duplicates, as the binary searches require. The ids are
// recorded even for colliders that are not in this world now, so the setting is there when they
// join.
void PhysicsWorld::SetIgnore(Collider& a, Collider& b, bool ignore) {
    if (&a == &b) {
        return;
    }
    const auto key = IdPair(a, b);
    auto it = std::lower_bound(ignored_.begin(), ignored_.end(), key);
    const bool present = it != ignored_.end() && *it == key;
    if (ignore == present) {
        return;
    }
    if (ignore) {
        ignored_.insert(it, key);
    } else {
        ignored_.erase(it);
    }
    if (a.slot_ < 0 || b.slot_ < 0 || a.world_ != this || b.world_ != this) {
        return;
    }
    // Pairs exist between Bullet objects, not single colliders; two colliders of the same object
    // have none to end.
    const int32_t oa = ObjectSlotOf(a.slot_), ob = ObjectSlotOf(b.slot_);
    if (oa == ob) {
        return;
    }
    if (ignore) {
        EndPairBetween(oa, ob);
        const Entry& ea = entries_[oa];
        const Entry& eb = entries_[ob];
        if (ea.inWorld && eb.inWorld) {
            // Bullet consults its filter when a pair forms, not on every step. A pair already in
            // the cache would go on colliding, so it is taken out along with its contacts.
            broadphase_->getOverlappingPairCache()->removeOverlappingPair(
                ea.object->getBroadphaseHandle(), eb.object->getBroadphaseHandle(),
                dispatcher_.get());
        }
    } else {
        // Placed again at the next sync, the object finds its pairs anew.
        Entry& e = entries_[oa];
        // A pair refused earlier is not offered again while the two boxes keep overlapping.
        // Leaving the world makes the overlap start afresh.
        TakeOutOfWorld(e);
        if (e.kind == Entry::Kind::Collider) {
            e.placed = false;
        }
        dirty_ = true;
    }
}

bool PhysicsWorld::IsIgnored(const Collider& a, const Collider& b) const {
    return std::binary_search(ignored_.begin(), ignored_.end(), IdPair(a, b));
}

// ---------------------------------------------------------------------------
// Debug outlines

class PhysicsWorld::DebugDrawer : public btIDebugDraw {
public:
    // Keeps a reference, so the sink must outlive the drawer.
    explicit DebugDrawer(PhysicsDebugSink& sink) : sink_(sink) {}
    void drawLine(const btVector3& from, const btVector3& to, const btVector3& color) override {
        sink_.DrawLine(ToTf(from), ToTf(to), Color(color.x(), color.y(), color.z(), 1));
    }
    void drawContactPoint(const btVector3&, const btVector3&, btScalar, int,
                          const btVector3&) override {}
    void reportErrorWarning(const char* warning) override {
        Log::Warning(std::string("physics: ") + warning);
    }
    void draw3dText(const btVector3&, const char*) override {}
    void setDebugMode(int mode) override { mode_ = mode; }
    int getDebugMode() const override { return mode_; }

private:
    PhysicsDebugSink& sink_;
    int mode_ = DBG_DrawWireframe;
};

// Outlines what is in the world after a sync, so changes made since the last step show. The drawer
// lives on the stack, so the world must let go of it before this returns.
void PhysicsWorld::DebugDraw(PhysicsDebugSink& sink) {
    EnsureSynced();
    DebugDrawer drawer(sink);
    world_->setDebugDrawer(&drawer);
    for (const Entry& e : entries_) {
        if (!e.inWorld || !e.object || (e.kind == Entry::Kind::Body && e.children.empty())) {
            continue;
        }
        // The first match wins: a kinematic trigger gets the trigger colour, and only dynamic
        // objects can show as sleeping.
        Color c = PhysicsDebugColors::kStatic;
        if (e.trigger) {
            c = PhysicsDebugColors::kTrigger;
        } else if (e.motion == Motion::Kinematic) {
            c = PhysicsDebugColors::kKinematic;
        } else if (e.motion == Motion::Dynamic) {
            c = e.object->isActive() ? PhysicsDebugColors::kDynamic : PhysicsDebugColors::kSleeping;
        }
        world_->debugDrawObject(e.object->getWorldTransform(), e.object->getCollisionShape(),
                                btVector3(c.r, c.g, c.b));
    }
    world_->setDebugDrawer(nullptr);
}

}  // namespace tf
