/*
 * Passes its damage as a Normal-element hit to the status of a Player-tagged object, once per
 * trigger entry; other objects are ignored.
 */
#include "player/DamageAreaC.h"

#include "player/StatusC.h"

namespace tf {

void DamageAreaC::Reflect(TypeBuilder<DamageAreaC>& t) {
    TF_FIELD(t, damage);
}
TF_REGISTER(DamageAreaC)

void DamageAreaC::OnTriggerEnter(Collider& other) {
    if (!other.gameObject().CompareTag("Player")) {
        return;
    }
    if (auto* status = other.gameObject().GetComponent<StatusC>()) {
        status->OnDamage(damage, static_cast<int>(Elementala::Normal));
    }
}

}  // namespace tf
