#pragma once

#include <string_view>

#include "core/Core.h"

namespace tf {

// Steers a shark model with the keyboard alone and its legacy clips: one
// move a frame, chosen by the first held key of i j l o p k m n, or a slow
// cruise when none is held.
class SharkMovement : public Behaviour {
public:
    TF_COMPONENT(SharkMovement, Behaviour)

    float moveSpeed = 0.5f;  // slow cruise, units per second
    float m_moveSpeed = 5;   // fast swim and attacks (units per second), pitch (degrees per second)
    float n_moveSpeed = 30;  // turning, degrees per second

    void moveFast();
    void moveLeft();
    void moveRight();
    void moveUp();
    void moveDown();
    void moveAttack1();
    void moveAttack2();
    void moveAttack3();
    void moveSlow();

    void Update() override;

private:
    void Forward(float speed);
    void Fade(std::string_view clip);
};

}  // namespace tf
