#pragma once

#include "core/Math.h"

namespace tf {

// A half-line from origin along a unit direction, as cameras cast them
// through screen points.
struct Ray {
    Vector3 origin{0, 0, 0};
    Vector3 direction{0, 0, 1};

    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace tf
