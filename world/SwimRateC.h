#pragma once

#include "anim/Animator.h"
#include "core/Core.h"
#include "player/SpeedMeter.h"

namespace tf {

// Makes a creature's swim follow its speed: it measures how fast the object
// moves and feeds the animator's "swimRate" (1 at cruiseSpeed), so a fish
// that darts beats its tail fast and one that drifts barely flicks it.
class SwimRateC : public Behaviour {
public:
    TF_COMPONENT(SwimRateC, Behaviour)

    Ref<Animator> animator;  // the first one among its children when empty
    float cruiseSpeed = 3;   // units per second at which the clip plays as made
    float minRate = 0.35f;   // a resting creature still sways a little
    float maxRate = 2.5f;
    float smoothing = 6;  // how quickly the rate follows a change of speed, per second

    void Start() override;
    void LateUpdate() override;

    // The clip rate for a speed, before smoothing.
    float RateFor(float speed) const;

private:
    SpeedMeter meter_;
    float rate_ = 0;
};

}  // namespace tf
