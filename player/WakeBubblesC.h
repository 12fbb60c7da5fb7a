#pragma once

#include "core/Core.h"
#include "player/SpeedMeter.h"
#include "render/ParticleSystem.h"

namespace tf {

// A trail of bubbles behind a shark that swims fast: the bubbles start once
// its speed passes speedThreshold and thicken up to fullSpeed; below the
// threshold they stop and the last ones rise away.
class WakeBubblesC : public Behaviour {
public:
    TF_COMPONENT(WakeBubblesC, Behaviour)

    Ref<ParticleSystem> bubbles;
    float speedThreshold = 7;  // units per second
    float fullSpeed = 12;      // the bubbles' full rate from here on

    void Start() override;
    void LateUpdate() override;

    // The share of the bubbles' full rate at a speed: 0 below the threshold.
    float ShareAt(float speed) const;

private:
    SpeedMeter meter_;
    float fullRate_ = 0;
};

}  // namespace tf
