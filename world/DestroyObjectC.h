#pragma once

#include "core/Core.h"

namespace tf {

// Removes its object when first switched on: at once or after duration
// seconds, or, with an effect, after showing it (fire and smoke on a wreck)
// and letting the object sink.
class DestroyObjectC : public Behaviour {
public:
    TF_COMPONENT(DestroyObjectC, Behaviour)

    float duration = 0;  // lifetime without an effect
    Ref<GameObject> DestroyEffect;

    static constexpr float kEffectTime = 2.5f;  // the effect plays this long before the sinking
    static constexpr float kSinkTime = 3;       // then the object goes this much later

    void OnEnable() override;
    Coroutine DestroyWithEffect();

private:
    bool acted_ = false;
};

}  // namespace tf
