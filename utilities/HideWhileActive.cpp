/*
 * Switches off the targets that are active when this object comes on and switches those same ones
 * back on when it goes, with hidden_ carrying the list between the two calls.
 */
#include "utilities/HideWhileActive.h"

namespace tf {

void HideWhileActive::OnEnable() {
    hidden_.clear();
    for (const Ref<GameObject>& target : targets) {
        if (target && target->activeSelf()) {
            target->SetActive(false);
            hidden_.push_back(target);
        }
    }
}

void HideWhileActive::OnDisable() {
    for (const Ref<GameObject>& target : hidden_) {
        // The object may have been destroyed while it was hidden.
        if (target) {
            target->SetActive(true);
        }
    }
    hidden_.clear();
}

void HideWhileActive::Reflect(TypeBuilder<HideWhileActive>& t) {
    TF_FIELD(t, targets);
}

TF_REGISTER(HideWhileActive)

}  // namespace tf
