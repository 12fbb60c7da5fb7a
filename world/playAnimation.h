#pragma once

#include <string>

#include "core/Core.h"

namespace tf {

class Animator;

// Keeps a model in one pose of its state machine (a dinosaur statue that
// stands, a shark that swims on the spot).
class playAnimation : public Behaviour {
public:
    TF_COMPONENT(playAnimation, Behaviour)

    Ref<Animator> anim;  // the state machine on this object, taken when first run
    // The state the model is held in.
    std::string stateName = "Rex|Stand1B1";

    void Start() override;
    void Update() override;
};

}  // namespace tf
