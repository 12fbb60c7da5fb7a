#pragma once

#include "core/Core.h"

namespace tf {

// Grants the player a fixed amount of experience when it first runs.
class GainEXPC : public Behaviour {
public:
    TF_COMPONENT(GainEXPC, Behaviour)

    int expGain = 20;
    Ref<GameObject> player;

    void Start() override;
};

}  // namespace tf
