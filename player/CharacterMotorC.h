#pragma once

#include "core/Core.h"

namespace tf {

class CharacterController;

// How the motor's body moves and falls.
struct CharacterMotorMovement {
    TF_RECORD(CharacterMotorMovement)
    float maxForwardSpeed = 10;  // units per second at a full input move direction
    // Downward acceleration. Swimmers float: none until a dead body is
    // given some to sink.
    float gravity = 0;
    float maxFallSpeed = 20;  // the body never sinks faster than this
};

// The character-controller motor under a character: every frame it moves the
// object's character controller by its input move direction (ignored while
// canControl is false) and lets the body fall with gravity, no faster than
// maxFallSpeed. A body on the ground stops falling.
class CharacterMotorC : public Behaviour {
public:
    TF_COMPONENT(CharacterMotorC, Behaviour)

    bool canControl = true;
    Vector3 inputMoveDirection{0, 0, 0};
    CharacterMotorMovement movement;

    // The velocity the motor asked of the controller in the last frame.
    Vector3 velocity() const { return velocity_; }

    void Update() override;

private:
    Ref<CharacterController> controller_;
    Vector3 velocity_{0, 0, 0};
};

}  // namespace tf
