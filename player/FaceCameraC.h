#pragma once

#include "core/Core.h"

namespace tf {

// Keeps a world-space canvas (a creature's health bar) square to the main
// camera and upright at the height it starts at above its holder, however
// the holder turns or rolls.
class FaceCameraC : public Behaviour {
public:
    TF_COMPONENT(FaceCameraC, Behaviour)

    void Start() override;
    void LateUpdate() override;

private:
    Vector3 above_{0};  // world offset from the holder, taken at the start
};

}  // namespace tf
