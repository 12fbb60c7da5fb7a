/*
 * Sets a tagged object alight on first contact and records it in burning_, so later contacts with
 * it return early.
 */
#include "world/burnObjects.h"

#include <algorithm>

#include "physics/Collider.h"

namespace tf {

void burnObjects::Reflect(TypeBuilder<burnObjects>& t) {
    TF_FIELD(t, firePrefab);
}
TF_REGISTER(burnObjects)

void burnObjects::OnTriggerEnter(Collider& other) {
    GameObject& target = other.gameObject();
    if (!target.CompareTag("CanBurn")) {
        return;
    }
    // Refs that have gone null are dropped before the search, so they don't pile up.
    std::erase_if(burning_, [](const Ref<GameObject>& go) { return !go; });
    if (std::find(burning_.begin(), burning_.end(), Ref<GameObject>(&target)) != burning_.end()) {
        return;
    }
    burning_.emplace_back(&target);
    // Without a prefab the object still counts as burning and turns solid.
    if (firePrefab) {
        Instantiate(*firePrefab, target.transform().position(), firePrefab->transform().rotation());
    }
    other.isTrigger = false;
}

}  // namespace tf
