/*
 * Forwards static queries and ignore requests to the PhysicsWorld of the current engine, which
 * does the work and holds the state. On the way it settles whether triggers count and turns
 * segments into rays. The world is looked up anew on each call, so nothing here outlives an
 * engine.
 */
#include "physics/Physics.h"

#include "core/Engine.h"
#include "physics/PhysicsWorld.h"

namespace tf {

namespace {
PhysicsWorld& World() {
    return Engine::Current().System<PhysicsWorld>();
}
// UseGlobal reads queriesHitTriggers at the time of the call, so a change applies from the next
// query on. Ignore fails both tests and gives false.
bool HitsTriggers(QueryTriggerInteraction q) {
    return q == QueryTriggerInteraction::Collide ||
           (q == QueryTriggerInteraction::UseGlobal && Physics::queriesHitTriggers);
}
}  // namespace

bool Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    return World().Raycast(origin, direction, maxDistance, layerMask, HitsTriggers(triggers),
                           nullptr);
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance,
                      int layerMask, QueryTriggerInteraction triggers) {
    return World().Raycast(origin, direction, maxDistance, layerMask, HitsTriggers(triggers), &hit);
}

bool Physics::Linecast(Vector3 start, Vector3 end, int layerMask,
                       QueryTriggerInteraction triggers) {
    // d gives the direction and its length the reach: from (0,0,0) to (0,3,4) the ray is 5 long.
    // The world normalizes d itself and reports no hit when start and end coincide.
    const Vector3 d = end - start;
    return World().Raycast(start, d, glm::length(d), layerMask, HitsTriggers(triggers), nullptr);
}

bool Physics::Linecast(Vector3 start, Vector3 end, RaycastHit& hit, int layerMask,
                       QueryTriggerInteraction triggers) {
    const Vector3 d = end - start;
    return World().Raycast(start, d, glm::length(d), layerMask, HitsTriggers(triggers), &hit);
}

std::vector<Collider*> Physics::OverlapSphere(Vector3 center, float radius, int layerMask,
                                              QueryTriggerInteraction triggers) {
    std::vector<Collider*> out;
    World().OverlapSphere(center, radius, layerMask, HitsTriggers(triggers), out);
    return out;
}

int Physics::OverlapSphereNonAlloc(Vector3 center, float radius, std::vector<Collider*>& results,
                                   int layerMask, QueryTriggerInteraction triggers) {
    // results is emptied even when the world rejects the sphere and returns 0.
    return World().OverlapSphere(center, radius, layerMask, HitsTriggers(triggers), results);
}

void Physics::IgnoreCollision(Collider& a, Collider& b, bool ignore) {
    World().SetIgnore(a, b, ignore);
}

bool Physics::GetIgnoreCollision(const Collider& a, const Collider& b) {
    return World().IsIgnored(a, b);
}

}  // namespace tf
