#pragma once

#include "core/Core.h"

namespace tf {

// Turns the shop's shark: dragged with the secondary pointer button, else a
// slow idle turn about its own vertical axis.
class RotateObjectWithSwipe : public Behaviour {
public:
    TF_COMPONENT(RotateObjectWithSwipe, Behaviour)

    float horizontalSpeed = 1;
    float verticalSpeed = 1;
    float rotationSpeed = 0.25f;

    void FixedUpdate() override;
};

}  // namespace tf
