#pragma once

#include "core/Core.h"

namespace tf {

// Keeps its object facing a target (showcase scenes).
class CameraLookAt : public Behaviour {
public:
    TF_COMPONENT(CameraLookAt, Behaviour)

    Ref<Transform> target;

    void Update() override;
};

}  // namespace tf
