/*
 * Starts the object's removal the first time it is enabled, with acted_ keeping later enables from
 * scheduling a second one.
 */
#include "world/DestroyObjectC.h"

#include "physics/BoxCollider.h"
#include "physics/Rigidbody.h"

namespace tf {

void DestroyObjectC::Reflect(TypeBuilder<DestroyObjectC>& t) {
    TF_FIELD(t, duration);
    TF_FIELD(t, DestroyEffect);
}
TF_REGISTER(DestroyObjectC)

void DestroyObjectC::OnEnable() {
    if (acted_) {
        return;
    }
    acted_ = true;
    if (DestroyEffect) {
        StartCoroutine(DestroyWithEffect());
    } else {
        Destroy(&gameObject(), duration);
    }
}

Coroutine DestroyObjectC::DestroyWithEffect() {
    Show(DestroyEffect, true);
    co_await WaitForSeconds(kEffectTime);
    if (auto* body = GetComponent<Rigidbody>(); body && body->isKinematic) {
        body->isKinematic = false;
        body->useGravity = true;
    }
    // With its box collider off, the freed body can fall through what it rested on. The object
    // goes 5.5 seconds after the effect appears: 2.5 showing, 3 sinking.
    Disable(GetComponent<BoxCollider>());
    Destroy(&gameObject(), kSinkTime);
}

}  // namespace tf
