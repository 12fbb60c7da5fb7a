#pragma once

#include "core/Core.h"

namespace tf {

// Key P switches the shark between aiming along the camera (Normal) and
// aiming by ray from its zoom point (Raycast), and sets the camera rig up
// for the new mode.
class SwitchAimModeC : public Behaviour {
public:
    TF_COMPONENT(SwitchAimModeC, Behaviour)

    float targetHeightNormal = 1.6f;
    float targetHeightRayCast = 1.2f;

    void SwitchMode();
    void Update() override;
};

}  // namespace tf
