#pragma once

#include "core/Core.h"

namespace tf {

// Keeps the screen awake for the whole game and survives scene loads.
class dontSleepscreen : public Behaviour {
public:
    TF_COMPONENT(dontSleepscreen, Behaviour)

    void Start() override;
};

}  // namespace tf
