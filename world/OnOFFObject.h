#pragma once

#include "core/Core.h"

namespace tf {

// A trigger that swaps one object for another: the player's touch hides
// CurrentObject at once and shows NextObject DisplayAfterTime seconds later.
class OnOFFObject : public Behaviour {
public:
    TF_COMPONENT(OnOFFObject, Behaviour)

    Ref<GameObject> CurrentObject;
    Ref<GameObject> NextObject;
    float DisplayAfterTime = 0;

    // Shows NextObject, when there is one.
    void NextObjOnOFF();

    void OnTriggerEnter(Collider& other) override;
};

}  // namespace tf
