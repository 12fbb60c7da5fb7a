#pragma once

#include <string>

#include "core/Core.h"
#include "ui/Button.h"

namespace tf {

// Sends a configured analytics event each time the button on its object is
// pressed.
class FirebaseEvent : public Behaviour {
public:
    TF_COMPONENT(FirebaseEvent, Behaviour)

    // When set, disabling removes the button's run-time click listeners
    // again; when clear, every enabling adds one more listener.
    bool onButtonClick = false;
    std::string eventName;
    Ref<Button> btnComp;  // the button on the same object, taken when created

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void CheckEvent();
};

}  // namespace tf
