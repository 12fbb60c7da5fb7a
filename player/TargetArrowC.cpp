/*
 * Places the pointer above the follow point each late update and aims it at the closest object
 * carrying targetTag. LateUpdate settles the follow point first, then asks Nearest for a target,
 * and lets that result decide the visibility of model and hint before it moves anything.
 */
#include "player/TargetArrowC.h"

#include "game_flow/MissionHub.h"
#include "render/ModelRenderer.h"

namespace tf {

void TargetArrowC::Reflect(TypeBuilder<TargetArrowC>& t) {
    TF_FIELD(t, follow);
    TF_FIELD(t, showWhile);
    TF_FIELD(t, arrow);
    TF_FIELD(t, hint);
    TF_FIELD(t, targetTag);
    TF_FIELD(t, offset);
    TF_FIELD(t, target);
}
TF_REGISTER(TargetArrowC)

Transform* TargetArrowC::Nearest(Vector3 from) const {
    Transform* best = nullptr;
    float bestDistance = 0;
    for (const Ref<GameObject>& go : GameObject::FindGameObjectsWithTag(targetTag)) {
        if (!go) {
            continue;
        }
        const float d = Vec3::Distance(go->transform().position(), from);
        // The first candidate is taken whatever its distance, so the starting 0 never competes; on
        // a tie the earlier one stays.
        if (!best || d < bestDistance) {
            best = &go->transform();
            bestDistance = d;
        }
    }
    return best;
}

void TargetArrowC::LateUpdate() {
    // A follow point that is already set is kept.
    if (!follow && MissionHub::ins) {
        if (GameObject* shark = MissionHub::ins->ActivePlayer()) {
            follow = &shark->transform();
        }
    }
    GameObject& drawn = arrow ? *arrow : gameObject();
    auto* model = drawn.GetComponent<ModelRenderer>();
    const bool wanted = follow && (!showWhile || showWhile->activeInHierarchy());
    target = wanted ? Nearest(follow->position()) : nullptr;
    // Hiding disables the renderer and leaves the drawn object active.
    if (model) {
        model->SetEnabled(static_cast<bool>(target));
    }
    if (hint && hint->activeSelf() != static_cast<bool>(target)) {
        hint->SetActive(static_cast<bool>(target));
    }
    if (!target) {
        return;
    }
    const Vector3 at = follow->position() + offset;
    transform().SetPosition(at);
    // At zero distance there is no direction to look in, so the old rotation stays.
    if (Vec3::Distance(target->position(), at) > 1e-3f) {
        transform().LookAt(target->position());
    }
}

}  // namespace tf
