#pragma once

#include "core/Math.h"

namespace tf {

// How fast a point moves, from where it was last frame: for looks that follow
// a creature's pace whatever moves it (a character controller, a script, a
// rigid body). A jump of more than kTeleport units in one frame (a respawn)
// reads as no move.
class SpeedMeter {
public:
    static constexpr float kTeleport = 3;

    void Reset(Vector3 at) {
        last_ = at;
        started_ = true;
    }
    // Units per second since the last sample; 0 on the first sample and after a jump.
    float Sample(Vector3 at, float dt) {
        const float moved = started_ ? glm::length(at - last_) : 0.f;
        Reset(at);
        if (dt <= 0 || moved > kTeleport) {
            return 0;
        }
        return moved / dt;
    }

private:
    Vector3 last_{0};
    bool started_ = false;
};

}  // namespace tf
