/*
 * Mirrors the game's colliders, rigid bodies and character controllers into a Bullet world, steps
 * it and carries the results back. Whatever joins gets a slot in entries_, and Bullet objects
 * carry slot numbers in their user indices, which ties the two sides together. A fixed step runs
 * Sync, notes the bodies' velocities, simulates, writes poses and velocities back, then gathers
 * touches and dispatches events. Sync goes through body settings, then colliders, then body poses,
 * because a compound can only be built once the colliders have filed themselves as parts. Replaced
 * shapes wait in retiredShapes_ until the sync ends, as Bullet may still point at them.
 */
#include "physics/PhysicsWorld.h"

#include <algorithm>

#include "core/Log.h"
#include "core/Time.h"
#include "physics/BulletMath.h"
#include "physics/CharacterController.h"
#include "physics/Rigidbody.h"

namespace tf {

using bt::Pose;
using bt::ToBt;
using bt::ToTf;

namespace {

// Bullet's pools hold this many contact manifolds and collision algorithms
// before it falls back to the heap; queries and moves borrow from them too.
constexpr int kPoolSize = 8192;

// How many entries ahead the sync fetches transforms and colliders.
constexpr size_t kPrefetchAhead = 8;

// World pose of a transform; roots read their fields directly.
void WorldPoseOf(const Transform& t, Vector3& pos, Quaternion& rot, Vector3& scale) {
    if (!t.parent()) {
        pos = t.localPosition();
        rot = t.localRotation();
        scale = t.localScale();
        return;
    }
    pos = t.position();
    rot = t.rotation();
    scale = t.lossyScale();
}

// Pose of t relative to one of its ancestors (or itself), from local fields
// only, so it stays exactly the same while the ancestor moves.
void PoseRelativeTo(const Transform& t, const Transform& ancestor, Vector3& pos, Quaternion& rot,
                    Vector3& scale) {
    // Starts at the identity and wraps the local pose of each level around what has been gathered
    // so far. A child at x = 1 under a parent at x = 5 with scale 2 gives 5 + 2 * 1 = 7. The
    // ancestor's own fields stay out, so t == ancestor returns the identity.
    pos = Vec3::zero;
    rot = Quat::identity;
    scale = Vec3::one;
    for (const Transform* cur = &t; cur && cur != &ancestor; cur = cur->parent()) {
        pos = cur->localPosition() + cur->localRotation() * (cur->localScale() * pos);
        rot = cur->localRotation() * rot;
        scale = cur->localScale() * scale;
    }
}

// Damping per second in the sense of Rigidbody::drag, as Bullet's damping
// factor (the fraction of velocity lost per second).
float BulletDamping(float drag) {
    if (drag <= 0) {
        return 0;
    }
    // The fallback keeps the 1 / dt below from dividing by zero.
    const float dt = Time::fixedDeltaTime > 0 ? Time::fixedDeltaTime : 0.02f;
    // Bullet multiplies velocity by (1 - damping)^dt in a step, so the wanted factor per step is
    // raised to 1 / dt. Drag 5 at dt 0.02 keeps 0.9 per step; 0.9^50 is about 0.005, so the
    // damping is about 0.995. Drag of 1 / dt or more gives 1, a full stop in one step.
    const float perStep = std::clamp(1.f - drag * dt, 0.f, 1.f);
    return std::clamp(1.f - std::pow(perStep, 1.f / dt), 0.f, 1.f);
}

}  // namespace

// Decides which broadphase pairs exist: groups and masks first, then same
// owner and ignored colliders.
class PhysicsWorld::PairFilter : public btOverlapFilterCallback {
public:
    explicit PairFilter(const PhysicsWorld& w) : world_(w) {}
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
        if (!(a->m_collisionFilterGroup & b->m_collisionFilterMask) ||
            !(b->m_collisionFilterGroup & a->m_collisionFilterMask)) {
            return false;
        }
        const auto* oa = static_cast<const btCollisionObject*>(a->m_clientObject);
        const auto* ob = static_cast<const btCollisionObject*>(b->m_clientObject);
        // Two colliders that never move never touch anything new: no pair, so
        // a field of overlapping scenery costs the broadphase nothing.
        if (oa->isStaticObject() && ob->isStaticObject() && !oa->isKinematicObject() &&
            !ob->isKinematicObject()) {
            return false;
        }
        const int sa = oa->getUserIndex(), sb = ob->getUserIndex();
        // A negative index belongs to no slot, as with queryObject_, so there is no owner or
        // ignored pair to look up.
        if (sa < 0 || sb < 0) {
            return true;
        }
        // Parts of one owner never pair (the objects carry their owner).
        if (oa->getUserIndex2() == ob->getUserIndex2()) {
            return false;
        }
        return !world_.PairIgnored(sa, sb);
    }

private:
    const PhysicsWorld& world_;
};

int PhysicsWorld::broadphasePairCount() const {
    return world_->getPairCache()->getNumOverlappingPairs();
}

PhysicsWorld::PhysicsWorld() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = kPoolSize;
    info.m_defaultMaxCollisionAlgorithmPoolSize = kPoolSize;
    // Bullet keeps the raw pointers it is handed here, so the configuration, dispatcher,
    // broadphase and solver must outlive world_.
    config_ = std::make_unique<btDefaultCollisionConfiguration>(info);
    dispatcher_ = std::make_unique<btCollisionDispatcher>(config_.get());
    broadphase_ = std::make_unique<btDbvtBroadphase>();
    solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
    world_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(),
                                                       solver_.get(), config_.get());
    // Static objects get their boxes updated when they move, not every step.
    world_->setForceUpdateAllAabbs(false);
    // Installed before any object is added: Bullet asks the filter when it is about to make a
    // pair, so pairs made earlier would have escaped it.
    filter_ = std::make_unique<PairFilter>(*this);
    world_->getPairCache()->setOverlapFilterCallback(filter_.get());
    gravity_ = Physics::gravity;
    world_->setGravity(ToBt(gravity_));
    emptyShape_ = std::make_unique<btEmptyShape>();
    querySphere_ = std::make_unique<btSphereShape>(1.f);
    queryObject_ = std::make_unique<btCollisionObject>();
    queryObject_->setCollisionShape(querySphere_.get());
    // Marks the object as having no slot; PairFilter and SlotOfWrapper both check for a negative
    // index before they touch entries_.
    queryObject_->setUserIndex(-1);
    collisionViews_.push_back(std::make_unique<Collision>());
}

PhysicsWorld::~PhysicsWorld() {
    // Normally every collider has left through OnDisable by now; anything
    // still here is taken out before Bullet goes.
    for (Entry& e : entries_) {
        TakeOutOfWorld(e);
        // Colliders and bodies may outlive the world, so their back pointers are cleared. No pairs
        // are ended here, and so no Exit events go out.
        if (e.collider) {
            e.collider->world_ = nullptr;
            e.collider->slot_ = -1;
        }
        if (e.rigidbody) {
            e.rigidbody->world_ = nullptr;
            e.rigidbody->slot_ = -1;
        }
    }
}

// Triggers get groups of their own, so MaskOf can decide from the group alone what an object may
// meet.
int PhysicsWorld::GroupOf(Motion m, bool trigger) {
    switch (m) {
        case Motion::Static:
            return trigger ? kStaticTrigger : kStatic;
        case Motion::Kinematic:
            return trigger ? kKinematicTrigger : kKinematic;
        case Motion::Dynamic:
            return trigger ? kDynamicTrigger : kDynamic;
    }
    return kStatic;
}

// PairFilter wants both masks to agree, so these cases must be changed together: a group dropped
// on one side is enough to end the pair. A static wall and a kinematic platform leave each other
// out and never pair, while a dynamic body takes the default and meets both.
int PhysicsWorld::MaskOf(int group) {
    switch (group) {
        case kStatic:
            return kKinematicTrigger | kDynamic | kDynamicTrigger;
        // These two share all but one group: a static trigger accepts kinematic solids, and a
        // kinematic solid accepts static triggers.
        case kStaticTrigger:
        case kKinematic:
            // Kinematic solids meet static and kinematic solids only in
            // controller sweeps, never as reported pairs.
            return (group == kKinematic ? kStaticTrigger : kKinematic) | kKinematicTrigger |
                   kDynamic | kDynamicTrigger;
        default:
            return kEverything;
    }
}

// ---------------------------------------------------------------------------
// Slots

int32_t PhysicsWorld::AllocSlot() {
    // The slot freed last is reused first, so slot order says nothing about age. Callers take
    // their Entry reference after this call, so that growth of entries_ cannot leave them holding
    // an old one.
    if (!freeSlots_.empty()) {
        int32_t slot = freeSlots_.back();
        freeSlots_.pop_back();
        return slot;
    }
    entries_.emplace_back();
    return static_cast<int32_t>(entries_.size() - 1);
}

void PhysicsWorld::FreeSlot(int32_t slot) {
    Entry& e = entries_[slot];
    TakeOutOfWorld(e);
    // A body's compound may still point at this shape until it is rebuilt.
    if (e.shape) {
        retiredShapes_.push_back(std::move(e.shape));
    }
    // Resetting the entry drops its Bullet object, so it has to follow TakeOutOfWorld. While
    // events are being dispatched the number is parked in deferredFree_, which keeps AllocSlot
    // from giving it to a newcomer in the middle of the dispatch.
    e = Entry{};
    (dispatching_ ? deferredFree_ : freeSlots_).push_back(slot);
}

// Turns a child index from Bullet into a collider slot. It relies on children having the order in
// which RebuildCompound added the shapes, so index 2 is children[2]. An index out of range, such
// as -1 for no child, falls back to the first child, and a body without children gives -1.
int32_t PhysicsWorld::PartOf(int32_t slot, int index) const {
    const Entry& e = entries_[slot];
    if (e.kind != Entry::Kind::Body) {
        return slot;
    }
    if (e.children.empty()) {
        return -1;
    }
    if (index < 0 || static_cast<size_t>(index) >= e.children.size()) {
        return e.children.front();
    }
    return e.children[static_cast<size_t>(index)];
}

int32_t PhysicsWorld::SlotOfWrapper(const btCollisionObjectWrapper* w) const {
    int32_t slot = w->getCollisionObject()->getUserIndex();
    if (slot < 0 || entries_[slot].kind != Entry::Kind::Body) {
        return slot;
    }
    // The compound's child is the wrapper just below the top one.
    const btCollisionObjectWrapper* child = w;
    // Stops at the wrapper whose parent is the top one; deeper levels can belong to shapes inside
    // the child. If w is itself the top, the loop does not run, m_parent is null and PartOf gets
    // -1.
    while (child->m_parent && child->m_parent->m_parent) {
        child = child->m_parent;
    }
    return PartOf(slot, child->m_parent ? child->m_index : -1);
}

// Finds the slot whose Bullet object stands for this one. A solid part of a body has no object of
// its own and answers with the body; a trigger below a body has one and answers with itself.
int32_t PhysicsWorld::ObjectSlotOf(int32_t slot) const {
    const Entry& e = entries_[slot];
    return e.ownObject || e.owner < 0 ? slot : e.owner;
}

Rigidbody* PhysicsWorld::RigidbodyOfSlot(int32_t slot) const {
    if (slot < 0) {
        return nullptr;
    }
    const Entry& e = entries_[slot];
    if (e.kind == Entry::Kind::Body) {
        return e.rigidbody;
    }
    // A collider that moves with a controller has an owner too, but that owner is not a Body
    // entry, so the result is null.
    if (e.owner >= 0 && entries_[e.owner].kind == Entry::Kind::Body) {
        return entries_[e.owner].rigidbody;
    }
    return nullptr;
}

uint32_t PhysicsWorld::LayerBits(int32_t slot) const {
    const Entry& e = entries_[slot];
    if (e.kind == Entry::Kind::Body) {
        uint32_t bits = 0;
        // A body answers with the union of its parts' layers: parts on layers 0 and 3 give 1 | 8 =
        // 9. The children are collider slots, so the recursion goes one level deep.
        for (int32_t part : e.children) {
            bits |= LayerBits(part);
        }
        return bits;
    }
    return e.collider ? 1u << (static_cast<unsigned>(e.collider->gameObject().layer) & 31u) : 0u;
}

// ---------------------------------------------------------------------------
// Joining and leaving

void PhysicsWorld::AddCollider(Collider& c) {
    if (c.slot_ >= 0) {
        return;
    }
    // Joining only books the collider. Its shape and Bullet object are made by the next Sync,
    // which picks it up because the fresh entry is not placed yet.
    int32_t slot = AllocSlot();
    Entry& e = entries_[slot];
    e.kind = Entry::Kind::Collider;
    e.collider = &c;
    e.transform = &c.transform();
    e.controller = dynamic_cast<CharacterController*>(&c) != nullptr;
    c.world_ = this;
    c.slot_ = slot;
    ++colliders_;
    dirty_ = true;
    // A controller owns the colliders below it, so those that joined earlier have to look for
    // their owner again.
    if (e.controller) {
        ResolveBelow(c.transform());
    }
}

void PhysicsWorld::ResolveBelow(const Transform& t) {
    // Marks the colliders on t itself and on everything below it; the search for the owner happens
    // in SyncCollider. Nested bodies are not skipped, as FindOwner settles on the nearest owner
    // again anyway.
    for (const auto& comp : t.gameObject().components()) {
        if (auto* c = dynamic_cast<Collider*>(comp.get());
            c && c->world_ == this && c->slot_ >= 0) {
            entries_[c->slot_].resolve = true;
        }
    }
    for (const Transform* child : t.children()) {
        ResolveBelow(*child);
    }
}

void PhysicsWorld::ReleaseRiders(int32_t owner) {
    // The count spares the scan over all entries for an owner that nothing follows.
    if (entries_[owner].riders == 0) {
        return;
    }
    for (size_t i = 0; i < entries_.size(); ++i) {
        Entry& other = entries_[i];
        if (other.kind == Entry::Kind::Collider && other.owner == owner &&
            static_cast<int32_t>(i) != owner) {
            TakeOutOfWorld(other);
            // Clearing placed makes NeedsSync pick the collider up, and SyncCollider then finds it
            // a new owner. It also stops RemoveCollider from lowering the riders count of an owner
            // that is gone.
            other.owner = -1;
            other.placed = false;
            other.ownObject = false;
        }
    }
    entries_[owner].riders = 0;
}

void PhysicsWorld::RemoveCollider(Collider& c, bool notify) {
    const int32_t slot = c.slot_;
    if (slot < 0 || c.world_ != this) {
        return;
    }
    // With notify set this can run game code, which may add or remove colliders. That is why slot_
    // is checked again and the Entry reference is taken only afterwards.
    EndPairsOf(slot, notify);
    if (c.slot_ != slot) {
        return;  // an Exit handler took it out already
    }
    Entry& e = entries_[slot];
    // Sleeping bodies that rest on a solid must wake up to fall once it goes; a trigger holds
    // nothing up. A part of a body is not in the world by itself, so it passes this by, and
    // RebuildCompound wakes its body instead.
    if (e.inWorld && !e.trigger) {
        WakeBodiesNear(*e.object);
    }
    if (e.placed && !e.ownObject && e.owner >= 0) {
        DetachPart(slot);
    }
    // A controller is its own owner and never counted itself, hence the test against slot.
    if (e.placed && e.owner >= 0 && e.owner != slot) {
        --entries_[e.owner].riders;
    }
    ReleaseRiders(slot);
    c.slot_ = -1;
    c.world_ = nullptr;
    --colliders_;
    FreeSlot(slot);
    dirty_ = true;
}

void PhysicsWorld::AddBody(Rigidbody& rb) {
    if (rb.slot_ >= 0) {
        return;
    }
    int32_t slot = AllocSlot();
    Entry& e = entries_[slot];
    e.kind = Entry::Kind::Body;
    e.rigidbody = &rb;
    e.transform = &rb.transform();
    e.kinematic = rb.isKinematic;
    e.motion = rb.isKinematic ? Motion::Kinematic : Motion::Dynamic;
    rb.world_ = this;
    rb.slot_ = slot;
    // Slots are reused in any order, so the place is searched for: adding 4 to {2, 7} gives {2, 4,
    // 7}. RemoveBody depends on this order for its binary search.
    bodySlots_.insert(std::lower_bound(bodySlots_.begin(), bodySlots_.end(), slot), slot);
    ++bodies_;
    dirty_ = true;
    // Colliders at or below this transform may have been scenery or parts of a body further up,
    // and may now belong to this one.
    ResolveBelow(rb.transform());
}

void PhysicsWorld::RemoveBody(Rigidbody& rb, bool notify) {
    const int32_t slot = rb.slot_;
    if (slot < 0 || rb.world_ != this) {
        return;
    }
    EndPairsOf(slot, notify);
    if (rb.slot_ != slot) {
        return;
    }
    // Followers must let go before the slot is freed, or their owner index would point at whatever
    // takes the slot next.
    ReleaseRiders(slot);
    if (entries_[slot].inWorld) {
        WakeBodiesNear(*entries_[slot].object);
    }
    rb.slot_ = -1;
    rb.world_ = nullptr;
    // Erases whatever lower_bound finds, so the slot has to be in the list; AddBody put it there.
    bodySlots_.erase(std::lower_bound(bodySlots_.begin(), bodySlots_.end(), slot));
    --bodies_;
    FreeSlot(slot);
    dirty_ = true;
}

void PhysicsWorld::TakeOutOfWorld(Entry& e) {
    // The controller holds a raw pointer to the entry's object, which may be dropped next.
    // SyncCollider sets it again after placing the object.
    if (e.controller && e.collider) {
        static_cast<CharacterController*>(e.collider)->body_ = nullptr;
    }
    if (!e.inWorld) {
        return;
    }
    // A Body entry holds a btRigidBody, made in SyncBodySettings, and must leave through the call
    // that also takes it off Bullet's list of dynamic bodies. The object itself stays with the
    // entry, so it can be added again later.
    if (e.kind == Entry::Kind::Body) {
        world_->removeRigidBody(static_cast<btRigidBody*>(e.object.get()));
    } else {
        world_->removeCollisionObject(e.object.get());
    }
    e.inWorld = false;
}

void PhysicsWorld::DetachPart(int32_t slot) {
    Entry& e = entries_[slot];
    if (e.owner < 0) {
        return;
    }
    Entry& body = entries_[e.owner];
    // Only the list changes here. Bullet's compound keeps the child shape until SyncBodyPose
    // rebuilds it, which is why removed shapes are retired and not destroyed at once.
    std::erase(body.parts, slot);
    body.compoundDirty = true;
    dirty_ = true;
}

void PhysicsWorld::WakeBodiesNear(const btCollisionObject& obj) {
    struct Waker : btBroadphaseAabbCallback {
        bool process(const btBroadphaseProxy* proxy) override {
            auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
            // The upcast gives null for plain collision objects such as scenery and controllers,
            // so solids put to sleep by PlaceOwnObject stay asleep.
            if (auto* body = btRigidBody::upcast(o); body && !body->isStaticOrKinematicObject()) {
                body->activate(true);
            }
            return true;
        }
    } waker;
    btVector3 lo, hi;
    obj.getCollisionShape()->getAabb(obj.getWorldTransform(), lo, hi);
    // Bodies at rest can hover a little above the surface, so the box is grown on every side: one
    // from y = 0 to 1 is searched from -0.1 to 1.1.
    const btVector3 margin(0.1f, 0.1f, 0.1f);
    broadphase_->aabbTest(lo - margin, hi + margin, waker);
}

// ---------------------------------------------------------------------------
// Sync

int32_t PhysicsWorld::FindOwner(Collider& c) const {
    // A controller moves by itself, so it is its own owner even below a rigid body.
    if (entries_[c.slot_].controller) {
        return c.slot_;
    }
    // The nearest owner wins, counting the collider's own object. On one object a rigid body goes
    // before a controller, and components that have not joined this world are passed over.
    for (const Transform* t = &c.transform(); t; t = t->parent()) {
        const auto& comps = t->gameObject().components();
        for (const auto& comp : comps) {
            if (auto* rb = dynamic_cast<Rigidbody*>(comp.get());
                rb && rb->world_ == this && rb->slot_ >= 0) {
                return rb->slot_;
            }
        }
        for (const auto& comp : comps) {
            if (auto* cc = dynamic_cast<CharacterController*>(comp.get());
                cc && cc->world_ == this && cc->slot_ >= 0) {
                return cc->slot_;
            }
        }
    }
    // No owner: the collider is scenery, and SyncCollider treats it as static.
    return -1;
}

void PhysicsWorld::Sync() {
    dirty_ = false;
    // Transforms stamped after the last sync's epoch changed since then.
    const uint64_t since = seenEpoch_;
    // Moved on before anything is read, so that a transform changed during this sync counts as
    // changed in the next one.
    seenEpoch_ = Transform::NextChangeEpoch();
    const bool gravityChanged = Physics::gravity != gravity_;
    if (gravityChanged) {
        gravity_ = Physics::gravity;
        world_->setGravity(ToBt(gravity_));
    }
    // Bodies go first, because SyncCollider reads the owner's kinematic flag to choose a
    // collider's motion.
    for (int32_t slot : bodySlots_) {
        SyncBodySettings(slot);
    }
    const size_t n = entries_.size();
    for (size_t i = 0; i < n; ++i) {
        // The transforms and colliders lie all over the heap: fetch those of
        // the entries a few steps ahead while this one is looked at.
        if (i + kPrefetchAhead < n) {
            const Entry& ahead = entries_[i + kPrefetchAhead];
            if (ahead.kind == Entry::Kind::Collider) {
                ahead.transform->PrefetchChangeStamp();
                __builtin_prefetch(ahead.collider);  // its type, for Describe
                __builtin_prefetch(&ahead.collider->isTrigger);
            }
        }
        const Entry& e = entries_[i];
        if (e.kind != Entry::Kind::Collider || SyncedByMove(e)) {
            continue;
        }
        if (NeedsSync(e, since)) {
            SyncCollider(static_cast<int32_t>(i));
        } else if (e.controller && e.inWorld) {
            // A controller at rest this step: its box is handed to Bullet
            // again, as it is, so that Bullet keeps it among the moving
            // objects instead of filing it with the scenery and taking it out
            // again (with a search for new pairs) when it swims on.
            world_->updateSingleAabb(e.object.get());
        }
    }
    // All parts have reported by now, so a body with several changed parts is rebuilt once.
    for (int32_t slot : bodySlots_) {
        SyncBodyPose(slot);
    }
    // Waits until the loop above has rebuilt the compounds that still held these shapes.
    retiredShapes_.clear();
    // Makes older controller moves stale: SyncedByMove accepts a moveStamp_ only if it equals the
    // current number.
    ++syncStamp_;
}

bool PhysicsWorld::NeedsSync(const Entry& e, uint64_t since) const {
    if (!e.placed || e.resolve || e.transform->changeStamp() > since) {
        return true;
    }
    if (e.owner >= 0 && entries_[e.owner].kind == Entry::Kind::Body) {
        return true;  // follows its body's pose and settings
    }
    if (e.ownObject && e.shape && !e.inWorld) {
        return true;
    }
    // A missing shape is tried again unless making it has failed already; without shapeFailed, a
    // collider that yields no shape would be retried at every sync.
    if (!e.shape && !e.shapeFailed && e.desc.kind != ShapeDesc::Kind::None) {
        return true;
    }
    // The collider's own fields, which game code may set at any time.
    const Collider& c = *e.collider;
    // The stored scale will do here, since a newer change stamp has already returned true above.
    // isTrigger is ignored for controllers, just as in SyncCollider, or the two would disagree
    // forever.
    return (c.isTrigger && !e.controller) != e.trigger || c.center != e.center ||
           c.Describe(e.scale) != e.desc;
}

bool PhysicsWorld::SyncedByMove(const Entry& e) const {
    if (!e.controller || !e.inWorld || e.resolve) {
        return false;
    }
    const auto* cc = static_cast<const CharacterController*>(e.collider);
    const Transform& t = *e.transform;
    // Only for roots is the local position the world position, so a controller with a parent goes
    // through the usual check. If game code moved the transform after the Move, the positions
    // differ and the collider is synced.
    return cc->moveStamp_ == syncStamp_ && !t.parent() && t.localPosition() == cc->movedTo_;
}

void PhysicsWorld::SyncBodySettings(int32_t slot) {
    Entry& e = entries_[slot];
    Rigidbody& rb = *e.rigidbody;
    if (!e.object) {
        Vector3 pos, scale;
        Quaternion rot;
        WorldPoseOf(rb.transform(), pos, rot, scale);
        // The mass of 1 is provisional, as SyncBodyPose sets the real one; 0 would make Bullet
        // build a static body. The empty shape serves until the compound is built.
        btRigidBody::btRigidBodyConstructionInfo info(1.f, nullptr, emptyShape_.get());
        auto body = std::make_unique<btRigidBody>(info);
        // A body is its own owner, so both indices hold its slot.
        body->setUserIndex(slot);
        body->setUserIndex2(slot);
        body->setWorldTransform(Pose(pos, rot));
        // Bullet derives a kinematic body's velocity from the way between this pose and the world
        // transform. If they started apart, the first step would show a jump.
        body->setInterpolationWorldTransform(Pose(pos, rot));
        body->setLinearVelocity(ToBt(rb.velocity_));
        body->setAngularVelocity(ToBt(rb.angularVelocity_));
        e.object = std::move(body);
        e.pos = pos;
        e.rot = rot;
        e.posed = true;
        e.kinematic = rb.isKinematic;
        e.compoundDirty = true;
    }
    if (rb.isKinematic != e.kinematic || !e.inWorld) {
        // Bullet sorts objects into its lists when they are added, so a switch between kinematic
        // and dynamic takes a removal and a new addition. The mass of -1 matches no real mass and
        // makes SyncBodyPose set it again.
        TakeOutOfWorld(e);
        e.kinematic = rb.isKinematic;
        e.motion = e.kinematic ? Motion::Kinematic : Motion::Dynamic;
        e.mass = -1;
        ApplyBodyFlags(e);
        e.group = GroupOf(e.motion, false);
        world_->addRigidBody(static_cast<btRigidBody*>(e.object.get()), e.group, MaskOf(e.group));
        e.inWorld = true;
        e.useGravity = !rb.useGravity;  // re-applied in SyncBodyPose
    }
}

void PhysicsWorld::ApplyBodyFlags(Entry& e) {
    auto* body = static_cast<btRigidBody*>(e.object.get());
    int flags = body->getCollisionFlags() &
                ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    if (e.kinematic) {
        // A mass of 0 makes Bullet raise the static flag by itself, so the flags worked out above
        // are written after this call.
        body->setMassProps(0, btVector3(0, 0, 0));
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        body->setCollisionFlags(flags);
        body->setLinearVelocity(btVector3(0, 0, 0));
        body->setAngularVelocity(btVector3(0, 0, 0));
        body->forceActivationState(DISABLE_DEACTIVATION);
    } else {
        body->setCollisionFlags(flags);
        // Forced, because the plain setter does not leave DISABLE_DEACTIVATION, the state a
        // kinematic body was given.
        body->forceActivationState(ACTIVE_TAG);
        body->setDeactivationTime(0);
    }
}

void PhysicsWorld::SyncCollider(int32_t slot) {
    Entry& e = entries_[slot];
    Collider& c = *e.collider;
    Transform& t = *e.transform;
    Transform* parent = t.parent();
    Transform* root = &t.root();
    // Parent and root are remembered from the last sync, so that the walk up in FindOwner is made
    // only when the hierarchy around the collider has changed.
    const bool reparented = parent != e.parent || root != e.root;
    e.parent = parent;
    e.root = root;
    int32_t owner = e.owner;
    if (e.resolve || reparented || !e.placed) {
        owner = FindOwner(c);
        e.resolve = false;
    }
    const bool trigger = c.isTrigger && !e.controller;

    Vector3 objPos, scale;
    Quaternion objRot;
    WorldPoseOf(t, objPos, objRot, scale);
    // Shape sizes have no sign: a mirrored scale of -2 counts as 2.
    scale = glm::abs(scale);

    e.scale = scale;
    e.center = c.center;
    const ShapeDesc desc = c.Describe(scale);
    bool shapeChanged = false;
    if (desc != e.desc || (!e.shape && !e.shapeFailed && desc.kind != ShapeDesc::Kind::None)) {
        std::shared_ptr<btCollisionShape> shape = ShapeFor(c, desc);
        e.shapeFailed = !shape && desc.kind != ShapeDesc::Kind::None;
        if (e.shape) {
            retiredShapes_.push_back(std::move(e.shape));
        }
        e.shape = std::move(shape);
        e.desc = desc;
        shapeChanged = true;
    }

    Motion motion = Motion::Static;
    bool asPart = false;
    if (owner >= 0 && entries_[owner].kind == Entry::Kind::Body) {
        const Entry& body = entries_[owner];
        motion = body.kinematic ? Motion::Kinematic : Motion::Dynamic;
        // Solids below a body become children of its compound, while triggers keep an object of
        // their own that follows the transform.
        asPart = !trigger;
        if (asPart && motion == Motion::Dynamic && desc.kind == ShapeDesc::Kind::Mesh) {
            // Warns only when the collider is newly placed or changes owner. Parts pass through
            // here at every sync, and the log would fill up otherwise. RebuildCompound does the
            // leaving out.
            if (!e.placed || owner != e.owner) {
                Log::Warning("physics: the mesh collider of \"" + c.gameObject().name +
                             "\" cannot move with a dynamic rigid body and is left out");
            }
        }
    } else if (owner >= 0) {
        motion = Motion::Kinematic;  // a controller, or something that moves with one
    }
    // Once placed, ownObject is the opposite of asPart, so finding them equal means the collider
    // turns from part into object or back.
    const bool placementChanged = !e.placed || owner != e.owner || asPart == e.ownObject ||
                                  motion != e.motion || trigger != e.trigger;
    if (placementChanged) {
        // The old ties are cut while e.owner still names the former owner. Overwriting it first
        // would leave that body with a part it no longer has and a riders count that is too high.
        if (e.placed && !e.ownObject && e.owner >= 0) {
            DetachPart(slot);
        }
        TakeOutOfWorld(e);
        if (e.placed && e.owner >= 0 && e.owner != slot) {
            --entries_[e.owner].riders;
        }
        if (owner >= 0 && owner != slot) {
            ++entries_[owner].riders;
        }
        e.owner = owner;
        e.motion = motion;
        e.trigger = trigger;
        e.ownObject = !asPart;
        e.placed = true;
        // pos and rot are relative to the body for a part but in world space for an own object, so
        // values from the old placement must not be compared with new ones.
        e.posed = false;
        if (asPart) {
            Entry& body = entries_[owner];
            body.parts.push_back(slot);
            body.compoundDirty = true;
        }
    }

    if (!e.ownObject) {
        // A part of a body: its pose relative to the body's object, scaled
        // by the body's scale.
        Entry& body = entries_[e.owner];
        const Transform& bodyT = body.rigidbody->transform();
        Vector3 rp, rs;
        Quaternion rr;
        PoseRelativeTo(t, bodyT, rp, rr, rs);
        const Vector3 bodyScale = glm::abs(bodyT.lossyScale());
        // The body's scale is multiplied in because Bullet's transform has none. With a body scale
        // of 2, a child at x = 1 and a center of x = 0.5, the part sits at 2 * (1 + 0.5) = 3.
        Vector3 lp = bodyScale * (rp + rr * (rs * c.center)) + desc.offset;
        // Parts come through here at every sync, so the compound is marked only for a real change;
        // a rebuild drops the body's contacts and wakes it.
        if (shapeChanged || !e.posed || lp != e.pos || rr != e.rot) {
            e.pos = lp;
            e.rot = rr;
            e.posed = true;
            body.compoundDirty = true;
        }
        return;
    }

    if (!e.shape) {
        TakeOutOfWorld(e);
        return;
    }
    Vector3 wpos;
    Quaternion wrot;
    // Such shapes ignore the rotation for the center as well as for the box. At y = 3 with scale 2
    // and a center of y = 1, the shape stands at y = 5 however the object is turned.
    if (c.axisAligned()) {
        wrot = Quat::identity;
        wpos = objPos + c.center * scale + desc.offset;
    } else {
        wrot = objRot;
        wpos = objPos + objRot * (c.center * scale + desc.offset);
    }
    if (!e.object) {
        e.object = std::make_unique<btCollisionObject>();
        e.object->setUserIndex(slot);
    }
    auto* cc = e.controller ? static_cast<CharacterController*>(&c) : nullptr;
    if (cc) {
        e.pos = cc->placedCenter_;  // where its last Move put the capsule
    }
    // For a controller this compares with the place its last Move left it, so a capsule that is
    // already where the transform says is not written again.
    const bool moved = !e.posed || wpos != e.pos || wrot != e.rot;
    if (moved) {
        e.object->setWorldTransform(Pose(wpos, wrot));
        e.pos = wpos;
        e.rot = wrot;
        e.posed = true;
    }
    if (!e.inWorld) {
        e.object->setCollisionShape(e.shape.get());
        PlaceOwnObject(e, slot, motion, trigger);
    } else if (shapeChanged) {
        e.object->setCollisionShape(e.shape.get());
        // Cached pairs hold collision algorithms picked for the old shape, so they are dropped and
        // made anew.
        broadphase_->getOverlappingPairCache()->cleanProxyFromPairs(e.object->getBroadphaseHandle(),
                                                                    dispatcher_.get());
        world_->updateSingleAabb(e.object.get());
    } else if (moved) {
        world_->updateSingleAabb(e.object.get());
    }
    if (cc) {
        // Handed over after placing, since TakeOutOfWorld may have cleared body_ earlier in this
        // same call.
        cc->moveTransform_ = &t;
        cc->body_ = e.object.get();
        cc->shapeRadius_ = desc.dims.x;
        cc->shapeHeight_ = desc.dims.y;
        cc->placedCenter_ = e.pos;
    }
}

size_t PhysicsWorld::ShapeKeyHash::operator()(const ShapeDesc& d) const {
    size_t h = static_cast<size_t>(d.kind) * 31u + static_cast<size_t>(d.axis);
    // Multiplying between the values makes their order count. Zero and negative zero hash alike,
    // in step with their comparing equal.
    for (float f : {d.dims.x, d.dims.y, d.dims.z, d.offset.x, d.offset.y, d.offset.z}) {
        h = h * 1000003u ^ std::hash<float>{}(f);
    }
    return h ^ std::hash<const void*>{}(d.source) ^ static_cast<size_t>(d.version);
}

std::shared_ptr<btCollisionShape> PhysicsWorld::ShapeFor(const Collider& c, const ShapeDesc& desc) {
    if (desc.kind == ShapeDesc::Kind::None) {
        return nullptr;
    }
    const bool shareable = desc.kind == ShapeDesc::Kind::Box ||
                           desc.kind == ShapeDesc::Kind::Sphere ||
                           desc.kind == ShapeDesc::Kind::Capsule;
    // Other kinds of shape are made for each collider separately and never enter the cache.
    if (!shareable) {
        return std::shared_ptr<btCollisionShape>(c.CreateShape(desc));
    }
    // The cache holds weak pointers, so a shape lives as long as an entry uses it. Two equal boxes
    // share one shape, and an expired one is made again under the same key.
    std::weak_ptr<btCollisionShape>& cached = sharedShapes_[desc];
    if (auto shape = cached.lock()) {
        return shape;
    }
    std::shared_ptr<btCollisionShape> shape(c.CreateShape(desc));
    cached = shape;
    return shape;
}

void PhysicsWorld::PlaceOwnObject(Entry& e, int32_t slot, Motion motion, bool trigger) {
    btCollisionObject& obj = *e.object;
    obj.setUserIndex(slot);
    // PairFilter compares this second index and refuses pairs in which both sides have the same
    // one.
    obj.setUserIndex2(OwnerKey(slot));
    // Dynamic counts as kinematic here: the trigger of a dynamic body is moved by the sync and not
    // by the solver. Its group still says dynamic, which decides what it meets.
    int flags = motion == Motion::Static ? btCollisionObject::CF_STATIC_OBJECT
                                         : btCollisionObject::CF_KINEMATIC_OBJECT;
    if (trigger) {
        flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    }
    obj.setCollisionFlags(flags);
    e.group = GroupOf(motion, trigger);
    world_->addCollisionObject(&obj, e.group, MaskOf(e.group));
    // Solids that only game code moves sleep: Bullet then leaves their boxes
    // to us (the sync and Move update them) and skips their pairs with resting
    // bodies. Triggers stay awake, so that Bullet tests them against the
    // sleeping solids (a pair is tested while either side is awake).
    obj.forceActivationState(trigger ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    e.inWorld = true;
}

void PhysicsWorld::RebuildCompound(int32_t slot) {
    Entry& e = entries_[slot];
    auto* body = static_cast<btRigidBody*>(e.object.get());
    // The flag turns on Bullet's bounding box tree over the children, used here from nine parts
    // up.
    auto compound = std::make_unique<btCompoundShape>(e.parts.size() > 8);
    e.children.clear();
    for (int32_t part : e.parts) {
        const Entry& p = entries_[part];
        if (!p.shape || (!e.kinematic && p.desc.kind == ShapeDesc::Kind::Mesh)) {
            continue;
        }
        compound->addChildShape(Pose(p.pos, p.rot), p.shape.get());
        // Pushed in step with addChildShape, skipping the same parts, because PartOf reads
        // Bullet's child index straight from this list.
        e.children.push_back(part);
    }
    if (e.shape) {
        retiredShapes_.push_back(std::move(e.shape));
    }
    e.shape = std::move(compound);
    // Without children the body gets the shared empty shape, not a compound with nothing in it.
    body->setCollisionShape(e.children.empty() ? emptyShape_.get() : e.shape.get());
    if (e.inWorld) {
        broadphase_->getOverlappingPairCache()->cleanProxyFromPairs(body->getBroadphaseHandle(),
                                                                    dispatcher_.get());
        world_->updateSingleAabb(body);
    }
    e.compoundDirty = false;
    // The inertia depends on the shape, so the mass is made to look changed. The body is woken
    // because its new outline may no longer be supported.
    e.mass = -1;
    body->activate(true);
}

void PhysicsWorld::SyncBodyPose(int32_t slot) {
    Entry& e = entries_[slot];
    Rigidbody& rb = *e.rigidbody;
    auto* body = static_cast<btRigidBody*>(e.object.get());
    if (e.compoundDirty) {
        RebuildCompound(slot);
    }

    // Bullet takes a mass of 0 as static, so the mass has a small lower limit.
    const float mass = std::max(rb.mass, 1e-4f);
    if (!e.kinematic && mass != e.mass) {
        btVector3 inertia(0, 0, 0);
        if (!e.children.empty()) {
            e.shape->calculateLocalInertia(mass, inertia);
        } else {
            // Without a shape the body spins like a solid sphere of radius 1, at 2/5 of its mass:
            // mass 10 gives 4 on each axis.
            inertia = btVector3(mass, mass, mass) * 0.4f;
        }
        body->setMassProps(mass, inertia);
        body->setCollisionFlags(body->getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT);
        // setMassProps changes only the local inertia; the world tensor used for torques has to be
        // refreshed after it.
        body->updateInertiaTensor();
        e.mass = mass;
    }
    if (rb.drag != e.drag || rb.angularDrag != e.angularDrag) {
        body->setDamping(BulletDamping(rb.drag), BulletDamping(rb.angularDrag));
        e.drag = rb.drag;
        e.angularDrag = rb.angularDrag;
    }
    // Bullet's own setGravity passes over sleeping bodies, so each entry remembers the gravity it
    // was last given. The flag keeps world gravity from being put back on a body that wants none.
    if (rb.useGravity != e.useGravity || e.gravity != gravity_) {
        int flags = body->getFlags() & ~BT_DISABLE_WORLD_GRAVITY;
        body->setFlags(rb.useGravity ? flags : flags | BT_DISABLE_WORLD_GRAVITY);
        body->setGravity(rb.useGravity ? ToBt(gravity_) : btVector3(0, 0, 0));
        e.useGravity = rb.useGravity;
        e.gravity = gravity_;
    }
    if (rb.constraints != e.constraints || rb.freezeRotation != e.freezeRotation) {
        using namespace RigidbodyConstraints;
        const int c = rb.constraints;
        // A factor of 0 stops the solver from moving the body along that axis: freezing only Y
        // gives (1, 0, 1).
        body->setLinearFactor(btVector3(c & FreezePositionX ? 0.f : 1.f,
                                        c & FreezePositionY ? 0.f : 1.f,
                                        c & FreezePositionZ ? 0.f : 1.f));
        const bool all = rb.freezeRotation;
        body->setAngularFactor(btVector3(all || (c & FreezeRotationX) ? 0.f : 1.f,
                                         all || (c & FreezeRotationY) ? 0.f : 1.f,
                                         all || (c & FreezeRotationZ) ? 0.f : 1.f));
        e.constraints = rb.constraints;
        e.freezeRotation = rb.freezeRotation;
    }

    // Pose: kinematic bodies follow their transforms (or MovePosition);
    // a dynamic body whose transform game code changed is teleported.
    Transform& t = *e.transform;
    Vector3 pos, scale;
    Quaternion rot;
    WorldPoseOf(t, pos, rot, scale);
    const bool moveTo = rb.hasMovePosition_ || rb.hasMoveRotation_;
    if (rb.hasMovePosition_) {
        pos = rb.movePosition_;
        // The transform is moved too, so that it agrees with the body and the next sync sees no
        // difference.
        t.SetPosition(pos);
    }
    if (rb.hasMoveRotation_) {
        rot = glm::normalize(rb.moveRotation_);
        t.SetRotation(rot);
    }
    rb.hasMovePosition_ = rb.hasMoveRotation_ = false;
    if (e.kinematic) {
        if (moveTo || !e.posed || pos != e.pos || rot != e.rot) {
            // The interpolation pose is left alone, so Bullet sees the way from the old pose and
            // works out a velocity that pushes and carries other bodies.
            body->setWorldTransform(Pose(pos, rot));
            world_->updateSingleAabb(body);
        }
        e.pos = pos;
        e.rot = rot;
        e.posed = true;
        // Forces and velocities asked of a kinematic body are dropped, not saved for the time it
        // becomes dynamic.
        rb.ClearPending();
        return;
    }
    // WriteBack stores the pose it gave the transform, so a difference here comes from outside the
    // simulation.
    if (moveTo || !e.posed || pos != e.pos || rot != e.rot) {
        body->setWorldTransform(Pose(pos, rot));
        body->setInterpolationWorldTransform(Pose(pos, rot));
        world_->updateSingleAabb(body);
        body->activate(true);
        // Read back from the transform, because below a parent the world pose can round
        // differently from the one asked for. Storing pos itself could look like a new teleport at
        // every sync.
        WorldPoseOf(t, e.pos, e.rot, scale);
        e.posed = true;
    }
    bool push = false;
    // Velocities set directly keep to the frozen axes too.
    const btVector3 linearFactor = body->getLinearFactor();
    const btVector3 angularFactor = body->getAngularFactor();
    // Set velocities go in before the changes that add to them: setting y to 5 and adding 1 in the
    // same step gives 6. The other order would lose the addition.
    if (rb.velocitySet_) {
        body->setLinearVelocity(ToBt(rb.velocity_) * linearFactor);
        push = true;
    }
    if (rb.angularVelocitySet_) {
        body->setAngularVelocity(ToBt(rb.angularVelocity_) * angularFactor);
        push = true;
    }
    if (rb.deltaVelocity_ != Vec3::zero) {
        body->setLinearVelocity(body->getLinearVelocity() + ToBt(rb.deltaVelocity_) * linearFactor);
        push = true;
    }
    if (rb.deltaAngularVelocity_ != Vec3::zero) {
        body->setAngularVelocity(body->getAngularVelocity() +
                                 ToBt(rb.deltaAngularVelocity_) * angularFactor);
        push = true;
    }
    if (rb.torqueImpulse_ != Vec3::zero) {
        body->applyTorqueImpulse(ToBt(rb.torqueImpulse_));
        push = true;
    }
    if (rb.angularAcceleration_ != Vec3::zero) {
        // Torque that gives this angular acceleration: I * a, in world axes.
        const btMatrix3x3& invI = body->getInvInertiaTensorWorld();
        // With no inertia about some axis the inverse tensor cannot be inverted; the acceleration
        // is then skipped, but the body still wakes.
        if (invI.determinant() != 0) {
            body->applyTorque(invI.inverse() * ToBt(rb.angularAcceleration_));
        }
        push = true;
    }
    if (rb.force_ != Vec3::zero) {
        body->applyCentralForce(ToBt(rb.force_));
        push = true;
    }
    if (rb.torque_ != Vec3::zero) {
        body->applyTorque(ToBt(rb.torque_));
        push = true;
    }
    // A push or a wake request beats a sleep request made in the same step. Falling asleep also
    // clears the velocities, so the body does not drift on when it wakes.
    if (push || rb.wakeRequested_) {
        body->activate(true);
    } else if (rb.sleepRequested_) {
        body->setActivationState(ISLAND_SLEEPING);
        body->setLinearVelocity(btVector3(0, 0, 0));
        body->setAngularVelocity(btVector3(0, 0, 0));
    }
    rb.ClearPending();
}

bool PhysicsWorld::IsSleeping(const Rigidbody& rb) const {
    if (rb.slot_ < 0 || rb.world_ != this) {
        return false;
    }
    const Entry& e = entries_[rb.slot_];
    // Kinematic bodies never count as sleeping.
    return e.inWorld && !e.kinematic && !e.object->isActive();
}

void PhysicsWorld::WriteBack() {
    for (int32_t slot : bodySlots_) {
        Entry& e = entries_[slot];
        if (!e.inWorld) {
            continue;
        }
        auto* body = static_cast<btRigidBody*>(e.object.get());
        Rigidbody& rb = *e.rigidbody;
        rb.velocity_ = ToTf(body->getLinearVelocity());
        rb.angularVelocity_ = ToTf(body->getAngularVelocity());
        // Velocities are copied for every body in the world, but poses only for awake dynamic
        // ones: a kinematic body takes its pose from the transform, and a sleeping one has not
        // moved.
        if (e.kinematic || !body->isActive()) {
            continue;
        }
        const btTransform& tr = body->getWorldTransform();
        const Vector3 pos = ToTf(tr.getOrigin());
        const Quaternion rot = glm::normalize(ToTf(tr.getRotation()));
        Transform& t = rb.transform();
        if (!t.parent()) {
            t.SetLocalPose(pos, rot);
            // Records what the transform now holds, so that SyncBodyPose does not take Bullet's
            // own move for a teleport and wake the body each step.
            e.pos = pos;
            e.rot = rot;
        } else {
            t.SetPosition(pos);
            t.SetRotation(rot);
            Vector3 scale;
            WorldPoseOf(t, e.pos, e.rot, scale);
        }
    }
}

Vector3 PhysicsWorld::BodyVelocityAt(int32_t slot, Vector3 point) const {
    const Entry& e = entries_[slot];
    if (e.kind == Entry::Kind::Body && e.object) {
        auto* body = static_cast<const btRigidBody*>(e.object.get());
        if (e.kinematic) {
            // Bullet works out a kinematic body's velocity from its move.
            return ToTf(
                body->getVelocityInLocalPoint(ToBt(point) - body->getCenterOfMassPosition()));
        }
        const Vector3 arm = point - ToTf(body->getCenterOfMassPosition());
        // Uses the velocities FixedStep saved before the solver ran, plus the part from spin: 2
        // rad/s about z with an arm of 1 along x adds 2 along y.
        return e.stepLinear + Vec3::Cross(e.stepAngular, arm);
    }
    if (e.controller && e.collider) {
        return static_cast<const CharacterController*>(e.collider)->velocity();
    }
    // Parts and followers answer with their owner's velocity. The recursion ends there, since an
    // owner is a body or a controller.
    if (e.owner >= 0 && e.owner != slot) {
        return BodyVelocityAt(e.owner, point);
    }
    return Vec3::zero;
}

// ---------------------------------------------------------------------------
// The step

void PhysicsWorld::FixedStep() {
    Sync();
    // Contacts report how fast bodies met, before the solver parted them.
    for (int32_t slot : bodySlots_) {
        if (Entry& e = entries_[slot]; e.inWorld) {
            auto* body = static_cast<const btRigidBody*>(e.object.get());
            e.stepLinear = ToTf(body->getLinearVelocity());
            e.stepAngular = ToTf(body->getAngularVelocity());
        }
    }
    // With 0 substeps Bullet takes exactly one step of the given length and keeps no time of its
    // own, so each call moves the world by fixedDeltaTime.
    world_->stepSimulation(Time::fixedDeltaTime, 0, Time::fixedDeltaTime);
    // Poses go back before events are dispatched, so handlers see transforms as they are after the
    // step.
    WriteBack();
    CollectTouches();
    MergePairs();
    DispatchEvents();
}

Bounds PhysicsWorld::BoundsOf(const Collider& c) const {
    if (c.slot_ < 0 || c.world_ != this) {
        // A collider that has not joined this world, or has no shape or pose yet, gives a box of
        // size zero at its position.
        return Bounds(c.transform().position(), Vec3::zero);
    }
    const Entry& e = entries_[c.slot_];
    if (!e.shape) {
        return Bounds(c.transform().position(), Vec3::zero);
    }
    btTransform pose = Pose(e.pos, e.rot);
    // A Move can have carried the capsule on since the last sync stored e.pos.
    if (e.controller) {
        pose.setOrigin(ToBt(static_cast<const CharacterController&>(c).placedCenter_));
    }
    if (!e.ownObject && e.owner >= 0 && entries_[e.owner].object) {
        // For a part, pos and rot are relative to the body, so they are put behind the body's
        // current world transform.
        pose = entries_[e.owner].object->getWorldTransform() * Pose(e.pos, e.rot);
    } else if (!e.posed) {
        return Bounds(c.transform().position(), Vec3::zero);
    }
    btVector3 lo, hi;
    e.shape->getAabb(pose, lo, hi);
    // Bullet gives corners while Bounds takes center and size: 1 to 5 on an axis becomes center 3
    // and size 4.
    return Bounds((ToTf(lo) + ToTf(hi)) * 0.5f, ToTf(hi) - ToTf(lo));
}

Rigidbody* PhysicsWorld::RigidbodyOf(const Collider& c) const {
    if (c.slot_ < 0 || c.world_ != this) {
        return nullptr;
    }
    return RigidbodyOfSlot(c.slot_);
}

}  // namespace tf
