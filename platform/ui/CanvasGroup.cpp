#include "ui/CanvasGroup.h"

#include "core/GameObject.h"

namespace tf {
namespace {

// Calls visit for every enabled group from the object upwards, until a group
// that ignores its parents. Widgets ask every frame, so nothing is allocated.
template <class F>
void ForGroups(const GameObject& go, F&& visit) {
    for (const Transform* t = &go.transform(); t; t = t->parent()) {
        bool stop = false;
        for (const auto& c : t->gameObject().components()) {
            auto* g = dynamic_cast<const CanvasGroup*>(c.get());
            if (!g || !g->enabled()) {
                continue;
            }
            visit(*g);
            stop = stop || g->ignoreParentGroups;
        }
        if (stop) {
            return;
        }
    }
}

}  // namespace

void CanvasGroup::Reflect(TypeBuilder<CanvasGroup>& t) {
    TF_FIELD(t, alpha);
    TF_FIELD(t, interactable);
    TF_FIELD(t, blocksRaycasts);
    TF_FIELD(t, ignoreParentGroups);
}
TF_REGISTER(CanvasGroup)

bool CanvasGroup::AllowsInteraction(const GameObject& go) {
    bool allowed = true;
    ForGroups(go, [&](const CanvasGroup& g) { allowed = allowed && g.interactable; });
    return allowed;
}

bool CanvasGroup::AllowsRaycasts(const GameObject& go) {
    bool allowed = true;
    ForGroups(go, [&](const CanvasGroup& g) { allowed = allowed && g.blocksRaycasts; });
    return allowed;
}

float CanvasGroup::EffectiveAlpha(const GameObject& go) {
    float alpha = 1;
    ForGroups(go, [&](const CanvasGroup& g) { alpha *= Mathf::Clamp01(g.alpha); });
    return alpha;
}

}  // namespace tf
