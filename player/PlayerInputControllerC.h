#pragma once

#include "core/Core.h"
#include "physics/CharacterController.h"

namespace tf {

class UnderwaterControllerC;

// The shark's speed selector: every frame it gives the swim controller its
// speed from the run toggle and how far the stick is pushed. The stamina and
// dodge settings are kept for scenes that carry them; no behaviour reads them.
class PlayerInputControllerC : public Behaviour {
public:
    TF_COMPONENT(PlayerInputControllerC, Behaviour)

    float walkSpeed = 6;
    float walkBackSpeed = 6;
    float sprintSpeed = 12;
    Ref<GameObject> mainModel;
    bool canSprint = true;
    bool sprint = false;
    bool recover = false;
    float staminaRecover = 1.4f;
    float useStamina = 0.04f;
    bool dodging = false;
    float maxStamina = 100;
    float stamina = 100;
    float recoverStamina = 0;
    Vector3 dir{0, 0, 1};
    bool airJump = false;
    bool doubleJump = false;
    bool airMove = false;
    bool useMecanim = false;
    bool dodgeRollSetting = false;
    float x = 0;
    Ref<UnderwaterControllerC> swimController;
    Ref<CharacterController> controller;

    void Start() override;
    void Update() override;
};

}  // namespace tf
