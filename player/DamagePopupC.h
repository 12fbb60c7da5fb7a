#pragma once

#include <string>

#include "core/Core.h"

namespace tf {

// Floating text over the scene (damage dealt, points, level-ups), spawned
// from a template; the spawner sets its text and colour. It rises a little
// during its short life and then removes itself.
class DamagePopupC : public Behaviour {
public:
    TF_COMPONENT(DamagePopupC, Behaviour)

    Vector2 targetScreenPosition{0, 0};
    std::string damage;
    // Set by the spawner after the copy is made (its colour above all).
    GuiStyle fontStyle;
    float duration = 0.5f;
    int glide = 50;

    void Start() override;
    void OnGUI(Gui& gui) override;

    // Where a world point lands on the screen as seen from a camera object
    // that has no camera component (the main camera's own projection is
    // used when it has one):
    // x, y in pixels from the bottom left, z the depth along the camera's
    // forward direction (at or below 0 behind it).
    static Vector3 WorldToScreenPoint(const Transform& camera, Vector3 world);
    static constexpr float kFieldOfView = 60;  // vertical, degrees

private:
    Coroutine Glide();
};

}  // namespace tf
