#pragma once

#include <string>

#include "core/Core.h"

namespace tf {

// Floating text over the scene (damage dealt, points, level-ups), spawned
// from a template; the spawner sets its text and colour. It rises a little
// during its short life, fading out over its second half, and then removes
// itself. Popups that follow one another take the centre, right and left, so a
// quick run of hits reads as separate numbers instead of one smudge.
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

    static constexpr int kLanes = 3;
    static constexpr float kLaneWidth = 48;  // pixels between neighbouring lanes
    static constexpr int kLaneLift = 22;     // pixels each lane starts higher

    // Popups spawned so far: the next one's lane.
    static inline int spawned = 0;

private:
    Coroutine Glide();
    float lane_ = 0;  // horizontal lean, pixels
    float born_ = 0;  // game time at the first run
};

}  // namespace tf
