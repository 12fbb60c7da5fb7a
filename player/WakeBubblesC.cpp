/*
 * Drives the emission rate of a particle system from the measured speed of this object. Start
 * takes the starting position and the authored rate, and LateUpdate turns each speed sample into a
 * share of that rate through ShareAt.
 */
#include "player/WakeBubblesC.h"

#include <algorithm>

namespace tf {

void WakeBubblesC::Reflect(TypeBuilder<WakeBubblesC>& t) {
    TF_FIELD(t, bubbles);
    TF_FIELD(t, speedThreshold);
    TF_FIELD(t, fullSpeed);
}
TF_REGISTER(WakeBubblesC)

void WakeBubblesC::Start() {
    meter_.Reset(transform().position());
    if (ParticleSystem* p = bubbles.Get()) {
        // Remembered here because LateUpdate overwrites the rate with a scaled one.
        fullRate_ = p->rateOverTime;
        if (p->gameObject().activeSelf()) {
            p->Stop();
        }
    }
}

float WakeBubblesC::ShareAt(float speed) const {
    if (speed < speedThreshold) {
        return 0;
    }
    // The floor of 0.01 prevents division by zero when fullSpeed is not above the threshold. With
    // 7 and 12, speed 7 gives 0.35, 9.5 gives 0.675 and 12 gives 1.
    const float span = std::max(fullSpeed - speedThreshold, 0.01f);
    // Just past the threshold the trail already shows.
    return std::clamp(0.35f + 0.65f * (speed - speedThreshold) / span, 0.f, 1.f);
}

void WakeBubblesC::LateUpdate() {
    ParticleSystem* p = bubbles.Get();
    const float dt = Time::deltaTime;
    if (!p || dt <= 0) {
        return;
    }
    const float share = ShareAt(meter_.Sample(transform().position(), dt));
    if (share <= 0) {
        if (p->isEmitting()) {
            p->Stop();
        }
        return;
    }
    p->rateOverTime = fullRate_ * share;
    // The trail's object may wait inactive until the first fast swim.
    if (!p->gameObject().activeSelf()) {
        p->gameObject().SetActive(true);
    }
    if (!p->isEmitting()) {
        p->Play();
    }
}

}  // namespace tf
