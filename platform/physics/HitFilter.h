#pragma once
// Which colliders a controller sweep or a physics query may hit: one rule for
// the broadphase (which Bullet objects are tested at all) and one for the
// collider a test reports (for a body, the part that was touched).
//
// For the physics world's own use: controller moves and queries.

#include "physics/PhysicsWorld.h"

namespace tf {

struct PhysicsWorld::HitFilter {
    const PhysicsWorld& world;
    // The broadphase groups that may be hit (solids, or triggers as well).
    int groups = kSolids;
    // Queries: only colliders on these layers; a body passes the broadphase
    // when any of its parts does.
    bool byLayer = false;
    uint32_t layerMask = 0;
    // Moves: never the objects of the mover's own owner, nor colliders told
    // to ignore the mover (-1: no mover).
    int32_t moverSlot = -1;
    int32_t moverKey = -1;

    // A controller's sweeps: solids, not itself (a controller is its own
    // owner) and not what it ignores, on any layer.
    static HitFilter ForController(const PhysicsWorld& w, int32_t controllerSlot) {
        return {w, kSolids, false, 0, controllerSlot, controllerSlot};
    }
    // Ray and overlap queries: the given groups and layers.
    static HitFilter ForQuery(const PhysicsWorld& w, int queryGroups, uint32_t layers) {
        return {w, queryGroups, true, layers, -1, -1};
    }

    // Whether the object behind a broadphase proxy is tested.
    bool Accepts(const btBroadphaseProxy* proxy) const {
        if (!(proxy->m_collisionFilterGroup & groups)) {
            return false;
        }
        // The object carries its slot and its owner, so this needs no look-up.
        const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        const int s = o->getUserIndex();
        if (s < 0) {
            return false;
        }
        if (moverKey >= 0 && (o->getUserIndex2() == moverKey || world.PairIgnored(moverSlot, s))) {
            return false;
        }
        return !byLayer || (world.LayerBits(s) & layerMask) != 0;
    }
    // Whether a collider slot that a test touched counts as a hit (-1: none).
    bool AcceptsPart(int32_t slot) const {
        return slot >= 0 && (!byLayer || (world.LayerBits(slot) & layerMask) != 0);
    }
};

}  // namespace tf
