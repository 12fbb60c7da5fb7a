#pragma once

#include "core/Component.h"

namespace tf {

class GameObject;

// Fades and locks a whole part of the UI: the objects at and below it. An
// enabled group that is not interactable makes every button below it refuse
// presses; one that does not block raycasts lets the pointer pass through
// its graphics. Groups multiply down the tree until one ignores its parents.
class CanvasGroup : public Behaviour {
public:
    TF_COMPONENT(CanvasGroup, Behaviour)

    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    // What the groups at and above the object allow.
    static bool AllowsInteraction(const GameObject& go);
    static bool AllowsRaycasts(const GameObject& go);
    static float EffectiveAlpha(const GameObject& go);
};

}  // namespace tf
