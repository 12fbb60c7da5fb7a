#pragma once

#include "core/Core.h"

namespace tf {

// The consent panel of the boot scene: shown until the player agrees to the
// privacy policy, after which the boot loading object takes over at once.
class privacy : public Behaviour {
public:
    TF_COMPONENT(privacy, Behaviour)

    Ref<GameObject> priv_Policy;  // the consent panel
    Ref<GameObject> loading;      // the boot loading object, shown once consent is given
    bool isDebugging = false;     // logs the consent decision

    void Start() override;
    void Agree();
    void link();
    void Exit();
};

}  // namespace tf
