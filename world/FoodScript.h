#pragma once

#include "anim/Animation.h"
#include "core/Core.h"

namespace tf {

// A shore animal that rears up when the shark swims into its trigger in the
// first mission.
class FoodScript : public Behaviour {
public:
    TF_COMPONENT(FoodScript, Behaviour)

    Ref<Animation> Eat;  // the clip player on the same object, taken when first run

    void Start() override;
    void OnTriggerEnter(Collider& other) override;
};

}  // namespace tf
