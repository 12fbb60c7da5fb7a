#pragma once

#include <string>

#include "core/Core.h"

namespace tf {

// Floating text over the scene (damage dealt, points, level-ups), spawned
// from a template; the spawner sets its text and colour.
class DamagePopupC : public Behaviour {
public:
    TF_COMPONENT(DamagePopupC, Behaviour)

    Vector2 targetScreenPosition{0, 0};
    std::string damage;
    // Set by the spawner after the copy is made (its colour above all).
    GuiStyle fontStyle;
    float duration = 0.5f;
    int glide = 50;
};

}  // namespace tf
