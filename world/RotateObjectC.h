#pragma once

#include "core/Core.h"

namespace tf {

// Spins its object about its own axes at a steady rate (a turning pivot, a
// rotating pickup).
class RotateObjectC : public Behaviour {
public:
    TF_COMPONENT(RotateObjectC, Behaviour)

    float rotateX = 0;  // degrees per second about the object's own axes
    float rotateY = 5;
    float rotateZ = 0;

    void Update() override;
};

}  // namespace tf
