#pragma once

#include "core/Core.h"

namespace tf {

// Moves its object back and forth along its own axes: at the velocity for
// `duration` seconds, then the opposite way, and so on (a bobbing buoy, a
// drifting mine).
class UpDownObjectC : public Behaviour {
public:
    TF_COMPONENT(UpDownObjectC, Behaviour)

    float moveX = 0;  // units per second along the object's own axes
    float moveY = 5;
    float moveZ = 0;
    float wait = 0;  // seconds since the last reversal
    float duration = 1;

    void Update() override;
};

}  // namespace tf
