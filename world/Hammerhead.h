#pragma once

#include "anim/Animator.h"
#include "core/Core.h"

namespace tf {

// Animation preview on the hammerhead model: the number keys 1 to 7 switch
// its state machine between idling, swimming, turning, dashing, biting and
// dying, and the timed moves fall back to swimming by themselves.
class Hammerhead : public Behaviour {
public:
    TF_COMPONENT(Hammerhead, Behaviour)

    Ref<Animator> hammerhead;  // the state machine on the same object, taken when first run

    void Start() override;
    void Update() override;

    Coroutine swim();
    Coroutine swimfast();
    Coroutine die();

private:
    void Set(std::initializer_list<const char*> on, std::initializer_list<const char*> off);
};

}  // namespace tf
