#pragma once

#include "core/Core.h"

namespace tf {

// Locks and hides the cursor when it first runs, so the mouse orbits the camera.
class LockMouseC : public Behaviour {
public:
    TF_COMPONENT(LockMouseC, Behaviour)

    void Start() override;
};

}  // namespace tf
