#pragma once

#include <string>

#include "core/Core.h"

namespace tf {

// A hazard (a sea mine, a live cable) that kills what carries its TargetTag
// when it touches it. A one-shot hazard (DestroyMe) goes off once and
// removes itself; in the missions that use hazards as checkpoints it counts
// one instead of killing.
class CollideAndKill : public Behaviour {
public:
    TF_COMPONENT(CollideAndKill, Behaviour)

    std::string TargetTag;
    bool DoKill = false;
    Ref<GameObject> HitEffect;  // shown on contact
    bool DestroyMe = false;

    static constexpr float kRemoveDelay = 1;  // a one-shot hazard goes this long after
    static constexpr float kEffectTime = 2;   // a repeating hazard's effect shows this long
    static constexpr float kPull = 12;

    void OnTriggerEnter(Collider& other) override;
    Coroutine Contact(Ref<GameObject> victim);

private:
    // One step of the victim toward the hazard (not a continuous pull).
    void PullIn(GameObject& victim);
    static void Die(GameObject& victim);
    void GoOff();
};

}  // namespace tf
