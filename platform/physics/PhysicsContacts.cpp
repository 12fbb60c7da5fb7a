// Trigger and collision pairs: reading Bullet's manifolds after a step,
// comparing with the pairs of the step before, and sending the callbacks.
#include <algorithm>

#include "core/Engine.h"
#include "physics/BulletMath.h"
#include "physics/PhysicsWorld.h"
#include "physics/Rigidbody.h"

namespace tf {

using bt::ToTf;

// Boils the manifolds down to touches_, sorted by key and with one touch per key, which is the
// form MergePairs needs to walk it alongside pairs_.
void PhysicsWorld::CollectTouches() {
    touches_.clear();
    const int n = dispatcher_->getNumManifolds();
    for (int i = 0; i < n; ++i) {
        const btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
        const int count = m->getNumContacts();
        int touching = -1;
        for (int k = 0; k < count; ++k) {
            // Bullet also keeps points that are close but still apart, so a manifold alone does
            // not mean contact. The first penetrating point decides, and later names the parts
            // that touch.
            if (m->getContactPoint(k).getDistance() < 0.f) {
                touching = k;
                break;
            }
        }
        if (touching < 0) {
            continue;
        }
        const int32_t s0 = m->getBody0()->getUserIndex();
        const int32_t s1 = m->getBody1()->getUserIndex();
        // A negative index names no entry and must not reach entries_.
        if (s0 < 0 || s1 < 0 || s0 == s1) {
            continue;
        }
        const Entry& e0 = entries_[s0];
        const Entry& e1 = entries_[s1];
        const bool trigger = e0.trigger || e1.trigger;
        // A trigger pair needs one side that is not static, a solid pair needs a dynamic side. A
        // kinematic object in a static trigger is therefore reported, but one pressed against a
        // static wall is not.
        if (trigger ? (e0.motion == Motion::Static && e1.motion == Motion::Static)
                    : (e0.motion != Motion::Dynamic && e1.motion != Motion::Dynamic)) {
            continue;
        }
        const btManifoldPoint& pt = m->getContactPoint(touching);
        const int32_t r0 = PartOf(s0, pt.m_index0);
        const int32_t r1 = PartOf(s1, pt.m_index1);
        if (r0 < 0 || r1 < 0) {
            continue;
        }
        // The lower slot goes first, so two objects give the same key whichever one Bullet calls
        // body 0. The parts swap along: slots 7 and 3 become key (3, 7) with r1 as the low part.
        if (s0 < s1) {
            touches_.push_back({MakeKey(s0, s1, !trigger), r0, r1, m});
        } else {
            touches_.push_back({MakeKey(s1, s0, !trigger), r1, r0, m});
        }
    }
    std::sort(touches_.begin(), touches_.end(),
              [](const Touch& a, const Touch& b) { return a.key < b.key; });
    // Parts of one body can bring several manifolds for the same two objects.
    touches_.erase(std::unique(touches_.begin(), touches_.end(),
                               [](const Touch& a, const Touch& b) { return a.key == b.key; }),
                   touches_.end());
}

// Counts the pair once on each distinct slot it names; EndPairsOf skips its scan when a slot's
// count is zero. Slots {3, 7, 3, 9} raise 3, 7 and 9 by one each. A pair must be released with the
// same parts it was counted with, or the counts drift.
void PhysicsWorld::RefPair(const Pair& p, int delta) {
    const int32_t slots[4] = {LoOf(p.key), HiOf(p.key), p.repLo, p.repHi};
    for (int i = 0; i < 4; ++i) {
        bool seen = false;
        for (int k = 0; k < i; ++k) {
            seen = seen || slots[k] == slots[i];
        }
        if (!seen && slots[i] >= 0) {
            // The cast turns -1 into the largest unsigned value, and the wraparound makes the
            // addition a subtraction.
            entries_[slots[i]].pairRefs += static_cast<uint32_t>(delta);
        }
    }
}

// Copies the contact data out of the manifold before callbacks run, since a callback may remove an
// object and with it the manifold.
void PhysicsWorld::FillContacts(const Touch& t, ContactSet& out) const {
    const btPersistentManifold& m = *t.manifold;
    const int32_t lo = LoOf(t.key);
    // True when Bullet's body 0 is the higher slot. The normal is then negated, so that it points
    // towards the lower slot in both cases.
    const bool flip = m.getBody0()->getUserIndex() != lo;
    out.count = 0;
    for (int k = 0; k < m.getNumContacts() && out.count < 4; ++k) {
        const btManifoldPoint& pt = m.getContactPoint(k);
        if (pt.getDistance() >= 0.f) {
            continue;
        }
        auto& p = out.points[static_cast<size_t>(out.count++)];
        p.point = (ToTf(pt.getPositionWorldOnA()) + ToTf(pt.getPositionWorldOnB())) * 0.5f;
        // Bullet's normal points from body 1 towards body 0.
        p.normalHiToLo = flip ? -ToTf(pt.m_normalWorldOnB) : ToTf(pt.m_normalWorldOnB);
        p.separation = pt.getDistance();
    }
    const Vector3 at = out.count > 0 ? out.points[0].point : Vec3::zero;
    out.velocityLo = BodyVelocityAt(lo, at);
    out.velocityHi = BodyVelocityAt(HiOf(t.key), at);
}

// Walks pairs_ and touches_ in step by key: a key only in pairs_ has ended, one only in touches_
// has begun, one in both goes on. With pairs 2, 5 and touches 5, 8 this gives Exit for 2, Enter
// for 8, and 5 is kept. Pairs are appended in key order, so the next merge finds pairs_ sorted.
void PhysicsWorld::MergePairs() {
    nextPairs_.clear();
    events_.clear();
    size_t contactsUsed = 0;
    size_t i = 0, j = 0;
    while (i < pairs_.size() || j < touches_.size()) {
        if (j == touches_.size() || (i < pairs_.size() && pairs_[i].key < touches_[j].key)) {
            const Pair& p = pairs_[i++];
            RefPair(p, -1);
            // An ended pair has no place in the new list, so the event carries a copy of it and
            // index -1.
            events_.push_back({p, -1, -1, EventType::Exit, false});
        } else if (i == pairs_.size() || touches_[j].key < pairs_[i].key) {
            const Touch& t = touches_[j++];
            Pair p;
            p.key = t.key;
            p.repLo = t.repLo;
            p.repHi = t.repHi;
            RefPair(p, +1);
            int32_t contacts = -1;
            if (IsSolidKey(t.key)) {
                // Sets from earlier steps are filled again before the vector grows. Events keep an
                // index, not a pointer, because growth can move the sets.
                if (contacts_.size() <= contactsUsed) {
                    contacts_.emplace_back();
                }
                contacts = static_cast<int32_t>(contactsUsed++);
                FillContacts(t, contacts_[static_cast<size_t>(contacts)]);
            }
            // The index is the place the pair is about to take in nextPairs_. It holds in pairs_
            // after the swap, as long as nothing is compacted.
            events_.push_back(
                {p, static_cast<int32_t>(nextPairs_.size()), contacts, EventType::Enter, false});
            nextPairs_.push_back(p);
        } else {
            Pair p = pairs_[i++];
            const Touch& t = touches_[j++];
            // The same two objects can touch with other parts than before. The references move to
            // the new parts, but delivered stays as it was, so no second Enter follows.
            if (p.repLo != t.repLo || p.repHi != t.repHi) {
                RefPair(p, -1);
                p.repLo = t.repLo;
                p.repHi = t.repHi;
                RefPair(p, +1);
            }
            // Only trigger pairs report Stay; a solid pair that goes on is kept without an event.
            if (!IsSolidKey(p.key)) {
                events_.push_back(
                    {p, static_cast<int32_t>(nextPairs_.size()), -1, EventType::Stay, false});
            }
            nextPairs_.push_back(p);
        }
    }
    pairs_.swap(nextPairs_);
}

// Callbacks may end pairs while this loop runs. A nonzero dispatching_ makes EndPairsOf and
// EndPairBetween mark pairs dead instead of erasing them, so the indices in the queued events stay
// valid. Compaction waits for the end of the loop.
void PhysicsWorld::DispatchEvents() {
    ++dispatching_;
    for (cursor_ = 0; cursor_ < events_.size(); ++cursor_) {
        const Event ev = events_[cursor_];
        if (ev.cancelled) {
            continue;
        }
        switch (ev.type) {
            case EventType::Enter: {
                Pair& p = pairs_[static_cast<size_t>(ev.index)];
                if (p.dead) {
                    continue;
                }
                // Set before the callbacks, so that a pair ended from within its own Enter still
                // gets its Exit from EndPairsOf.
                p.delivered = true;
                const Pair copy = p;
                Deliver(copy, EventType::Enter,
                        ev.contacts >= 0 ? &contacts_[static_cast<size_t>(ev.contacts)] : nullptr,
                        ev.index);
                break;
            }
            case EventType::Stay: {
                const Pair copy = pairs_[static_cast<size_t>(ev.index)];
                if (copy.dead || !copy.delivered) {
                    continue;
                }
                Deliver(copy, EventType::Stay, nullptr, ev.index);
                break;
            }
            case EventType::Exit:
                Deliver(ev.pair, EventType::Exit, nullptr, -1);
                break;
        }
    }
    events_.clear();
    cursor_ = 0;
    --dispatching_;
    if (pairsDirty_) {
        CompactPairs();
    }
    // Slots put aside become reusable only now, when no queued event can name them any more.
    freeSlots_.insert(freeSlots_.end(), deferredFree_.begin(), deferredFree_.end());
    deferredFree_.clear();
}

// Moves pairs to new indices, so it must not run while events are being sent. erase_if keeps the
// order, which MergePairs relies on.
void PhysicsWorld::CompactPairs() {
    std::erase_if(pairs_, [](const Pair& p) { return p.dead; });
    pairsDirty_ = false;
}

// Ends the live pairs that name the slot. They are gathered on exitStack_ first and sent
// afterwards, because a callback may change pairs_ and events_ or come back here. base marks where
// this call's share begins: with 2 exits of an outer call waiting, this one sends from index 2 and
// trims the stack back to 2.
void PhysicsWorld::EndPairsOf(int32_t slot, bool notify) {
    const size_t base = exitStack_.size();
    if (entries_[slot].pairRefs > 0) {
        for (Pair& p : pairs_) {
            if (p.dead || !Names(p, slot)) {
                continue;
            }
            if (p.delivered && notify) {
                exitStack_.push_back(p);
            }
            RefPair(p, -1);
            p.dead = true;
            pairsDirty_ = true;
        }
        if (!dispatching_) {
            CompactPairs();
        }
    }
    if (dispatching_) {
        // Pairs that ended in this step and wait for their Exit.
        for (size_t i = cursor_ + 1; i < events_.size(); ++i) {
            Event& ev = events_[i];
            if (!ev.cancelled && ev.type == EventType::Exit && Names(ev.pair, slot)) {
                // The Exit moves from the queue to exitStack_, so it is sent now and not again
                // when the loop gets there. Without notify it is dropped.
                ev.cancelled = true;
                if (notify) {
                    exitStack_.push_back(ev.pair);
                }
            }
        }
    }
    DeliverExits(base);
}

// Drops what links the two objects without sending an Exit, unlike EndPairsOf. The test leaves out
// whether the key is solid, so a trigger pair and a solid pair both go, and so do their queued
// events.
void PhysicsWorld::EndPairBetween(int32_t a, int32_t b) {
    const int32_t lo = std::min(a, b), hi = std::max(a, b);
    auto between = [&](const Pair& p) { return LoOf(p.key) == lo && HiOf(p.key) == hi; };
    for (Pair& p : pairs_) {
        if (!p.dead && between(p)) {
            RefPair(p, -1);
            p.dead = true;
            pairsDirty_ = true;
        }
    }
    if (dispatching_) {
        for (size_t i = cursor_ + 1; i < events_.size(); ++i) {
            if (between(events_[i].pair)) {
                events_[i].cancelled = true;
            }
        }
    } else if (pairsDirty_) {
        CompactPairs();
    }
}

void PhysicsWorld::DeliverExits(size_t from) {
    // A callback can push onto exitStack_ and make it reallocate, hence the index and the copy in
    // place of iterators and references.
    for (size_t i = from; i < exitStack_.size(); ++i) {
        const Pair p = exitStack_[i];
        Deliver(p, EventType::Exit, nullptr, -1);
    }
    exitStack_.resize(from);
}

// The low side hears first. If its callbacks end the pair or remove a collider, the high side
// hears nothing.
void PhysicsWorld::Deliver(const Pair& p, EventType type, const ContactSet* contacts,
                           int32_t index) {
    SendToSide(p, true, type, contacts, index);
    SendToSide(p, false, type, contacts, index);
}

void PhysicsWorld::SendToSide(const Pair& p, bool loSide, EventType type,
                              const ContactSet* contacts, int32_t index) {
    const int32_t self = loSide ? p.repLo : p.repHi;
    const int32_t other = loSide ? p.repHi : p.repLo;
    // Asked again before each callback, as the one before may have destroyed a collider or ended
    // the pair. An Exit passes -1, since its pair is already dead or gone and only the colliders
    // count.
    auto alive = [&] {
        return AliveCollider(self) && AliveCollider(other) &&
               (index < 0 || !pairs_[static_cast<size_t>(index)].dead);
    };
    if (!alive()) {
        return;
    }
    // Receivers: the collider's object and, for a collider that moves with
    // a rigid body on another object, that object too.
    GameObject* objects[2] = {&entries_[self].collider->gameObject(), nullptr};
    if (Rigidbody* rb = RigidbodyOfSlot(self); rb && &rb->gameObject() != objects[0]) {
        objects[1] = &rb->gameObject();
    }
    Engine& engine = Engine::Current();
    const bool solid = IsSolidKey(p.key);

    Collision* view = nullptr;
    if (solid) {
        // A callback can end other pairs and so re-enter this method while its caller still reads
        // the view. Each depth therefore has its own Collision, and the unique_ptr keeps its
        // address when the vector grows.
        if (collisionViews_.size() <= collisionDepth_) {
            collisionViews_.push_back(std::make_unique<Collision>());
        }
        view = collisionViews_[collisionDepth_].get();
        Collider* selfC = entries_[self].collider;
        Collider* otherC = entries_[other].collider;
        view->collider = otherC;
        view->rigidbody = RigidbodyOfSlot(other);
        view->contacts.clear();
        view->relativeVelocity = Vec3::zero;
        if (contacts) {
            // Velocity and normal are turned to the receiver's view: with the low side moving at 3
            // and the high side at -1 along an axis, low gets 4 and high gets -4.
            view->relativeVelocity = loSide ? contacts->velocityLo - contacts->velocityHi
                                            : contacts->velocityHi - contacts->velocityLo;
            for (int k = 0; k < contacts->count; ++k) {
                const auto& cp = contacts->points[static_cast<size_t>(k)];
                view->contacts.push_back({cp.point, loSide ? cp.normalHiToLo : -cp.normalHiToLo,
                                          cp.separation, selfC, otherC});
            }
        }
    }
    // Restores the depth on the early return in the loop below too.
    struct Depth {
        size_t& d;
        explicit Depth(size_t& depth) : d(depth) { ++d; }
        ~Depth() { --d; }
    } depth(collisionDepth_);

    for (GameObject* go : objects) {
        if (!go) {
            continue;
        }
        const auto& comps = go->components();
        const Component* transform = &go->transform();
        // Goes by index and reads size() anew, so that components added by a callback do not break
        // the loop.
        for (size_t i = 0; i < comps.size(); ++i) {
            // Every component but the transform is a Behaviour; skipping it
            // spares a failing cast per object.
            if (comps[i].get() == transform) {
                continue;
            }
            auto* b = dynamic_cast<Behaviour*>(comps[i].get());
            if (!b) {
                continue;
            }
            if (!alive()) {
                return;
            }
            Collider& otherC = *entries_[other].collider;
            switch (type) {
                case EventType::Enter:
                    if (solid) {
                        engine.Guard(*b, "OnCollisionEnter", [&] { b->OnCollisionEnter(*view); });
                    } else {
                        engine.Guard(*b, "OnTriggerEnter", [&] { b->OnTriggerEnter(otherC); });
                    }
                    break;
                // Needs no solid case, as MergePairs queues Stay for triggers alone.
                case EventType::Stay:
                    engine.Guard(*b, "OnTriggerStay", [&] { b->OnTriggerStay(otherC); });
                    break;
                case EventType::Exit:
                    if (solid) {
                        engine.Guard(*b, "OnCollisionExit", [&] { b->OnCollisionExit(*view); });
                    } else {
                        engine.Guard(*b, "OnTriggerExit", [&] { b->OnTriggerExit(otherC); });
                    }
                    break;
            }
        }
    }
}

}  // namespace tf
