/*
 * Stores a box as centre and half size, from which the corners, the containment test and the
 * overlap test are derived.
 */
#pragma once

#include "core/Math.h"

namespace tf {

// An axis-aligned box in world space, as colliders report it.
struct Bounds {
    Vector3 center{0, 0, 0};
    Vector3 extents{0, 0, 0};  // half the size

    Bounds() = default;
    Bounds(Vector3 c, Vector3 size) : center(c), extents(size * 0.5f) {}

    Vector3 size() const { return extents * 2.f; }
    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }
    // Faces count as inside. Extents must not be negative, or min exceeds max and no point passes.
    bool Contains(Vector3 p) const {
        Vector3 lo = min(), hi = max();
        return p.x >= lo.x && p.y >= lo.y && p.z >= lo.z && p.x <= hi.x && p.y <= hi.y &&
               p.z <= hi.z;
    }
    // Touching boxes count: centres 3 apart with half sizes 1 and 2 give 3 <= 3.
    bool Intersects(const Bounds& o) const {
        Vector3 d = glm::abs(center - o.center);
        Vector3 e = extents + o.extents;
        return d.x <= e.x && d.y <= e.y && d.z <= e.z;
    }
};

}  // namespace tf
