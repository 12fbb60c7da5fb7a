#pragma once

#include <vector>

#include "core/Math.h"
#include "core/Object.h"

namespace tf {

class Collider;
class Rigidbody;
class Transform;

// Whether a query reports triggers: as Physics::queriesHitTriggers says, or
// never, or always.
enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

struct RaycastHit {
    Vector3 point{0, 0, 0};
    Vector3 normal{0, 0, 0};  // of the surface hit, facing the ray
    float distance = 0;       // from the ray's origin
    Ref<Collider> collider;

    Transform* transform() const;  // the hit collider's transform
    Rigidbody* rigidbody() const;  // the rigid body it moves with, if any
};

// Scene-wide physics settings and queries. Layer masks select objects by
// GameObject::layer (bit 1 << layer).
class Physics {
public:
    static constexpr int AllLayers = ~0;
    static constexpr int IgnoreRaycastLayer = 2;
    // What rays see unless told otherwise: every layer but "ignore raycast".
    static constexpr int DefaultRaycastLayers = ~(1 << IgnoreRaycastLayer);

    static inline Vector3 gravity{0, -9.81f, 0};
    static inline bool queriesHitTriggers = true;

    // The nearest collider along a ray from origin (rays that start inside a
    // collider do not see it). maxDistance may be Mathf::Infinity.
    static bool Raycast(Vector3 origin, Vector3 direction, float maxDistance = Mathf::Infinity,
                        int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit,
                        float maxDistance = Mathf::Infinity, int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Whether anything lies on the segment from start to end.
    static bool Linecast(Vector3 start, Vector3 end, int layerMask = DefaultRaycastLayers,
                         QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Linecast(Vector3 start, Vector3 end, RaycastHit& hit,
                         int layerMask = DefaultRaycastLayers,
                         QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Colliders touching or inside the sphere, in the order they were created.
    static std::vector<Collider*> OverlapSphere(
        Vector3 center, float radius, int layerMask = AllLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // The same into a caller's vector (cleared first; its storage is reused,
    // so per-frame callers do not allocate). Returns the count.
    static int OverlapSphereNonAlloc(
        Vector3 center, float radius, std::vector<Collider*>& results, int layerMask = AllLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // From now on a and b neither touch, block each other, nor report
    // contacts; an ongoing contact ends without OnTriggerExit/OnCollisionExit.
    // Holds while either is disabled and enabled again.
    static void IgnoreCollision(Collider& a, Collider& b, bool ignore = true);
    static bool GetIgnoreCollision(const Collider& a, const Collider& b);
};

}  // namespace tf
