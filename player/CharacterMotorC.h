#pragma once

#include "core/Core.h"

namespace tf {

// How the motor's body falls.
struct CharacterMotorMovement {
    TF_RECORD(CharacterMotorMovement)
    float gravity = 10;
    float maxFallSpeed = 20;
};

// The character-controller motor under a character: with canControl false
// it ignores its input move direction; its gravity settings make a body sink.
class CharacterMotorC : public Behaviour {
public:
    TF_COMPONENT(CharacterMotorC, Behaviour)

    bool canControl = true;
    Vector3 inputMoveDirection{0, 0, 0};
    CharacterMotorMovement movement;
};

}  // namespace tf
