/*
 * Start finds an animator that has the parameter and sets the meter to the current position.
 * LateUpdate then samples the movement, converts it with RateFor and eases rate_ toward the
 * result.
 */
#include "world/SwimRateC.h"

#include <algorithm>

namespace tf {

namespace {
constexpr const char* kSwimRate = "swimRate";
}

void SwimRateC::Reflect(TypeBuilder<SwimRateC>& t) {
    TF_FIELD(t, animator);
    TF_FIELD(t, cruiseSpeed);
    TF_FIELD(t, minRate);
    TF_FIELD(t, maxRate);
    TF_FIELD(t, smoothing);
}
TF_REGISTER(SwimRateC)

void SwimRateC::Start() {
    if (!animator) {
        animator = GetComponentInChildren<Animator>();
    }
    if (animator && !animator->HasParameter(kSwimRate)) {
        Log::Warning("world: " + gameObject().name +
                     "'s animator has no swimRate; its swim keeps one pace");
        animator = nullptr;
    }
    meter_.Reset(transform().position());
    rate_ = minRate;
}

// At cruiseSpeed 3, speed 6 gives 2 and speed 12 gives 4, cut to 2.5. The inner max keeps the
// clamp bounds in order if maxRate is below minRate.
float SwimRateC::RateFor(float speed) const {
    const float cruise = std::max(cruiseSpeed, 0.01f);
    return std::clamp(speed / cruise, minRate, std::max(minRate, maxRate));
}

void SwimRateC::LateUpdate() {
    const float dt = Time::deltaTime;
    if (dt <= 0) {
        return;
    }
    const float speed = meter_.Sample(transform().position(), dt);
    // A frame of 0.05 s closes 0.3 of the gap; the cap at 1 prevents overshoot on long frames.
    rate_ += (RateFor(speed) - rate_) * std::min(1.f, smoothing * dt);
    if (Animator* a = animator.Get()) {
        a->SetFloat(kSwimRate, rate_);
    }
}

}  // namespace tf
