#include "player/PlayerInputControllerC.h"

#include "input/Input.h"
#include "player/PlayerMecanimAnimationC.h"
#include "player/UnderwaterControllerC.h"

namespace tf {

void PlayerInputControllerC::Reflect(TypeBuilder<PlayerInputControllerC>& t) {
    t.Field("walkSpeed", &PlayerInputControllerC::walkSpeed);
    t.Field("walkBackSpeed", &PlayerInputControllerC::walkBackSpeed);
    t.Field("sprintSpeed", &PlayerInputControllerC::sprintSpeed);
    t.Field("mainModel", &PlayerInputControllerC::mainModel);
    t.Field("canSprint", &PlayerInputControllerC::canSprint);
    t.Field("sprint", &PlayerInputControllerC::sprint);
    t.Field("recover", &PlayerInputControllerC::recover);
    t.Field("staminaRecover", &PlayerInputControllerC::staminaRecover);
    t.Field("useStamina", &PlayerInputControllerC::useStamina);
    t.Field("dodging", &PlayerInputControllerC::dodging);
    t.Field("maxStamina", &PlayerInputControllerC::maxStamina);
    t.Field("stamina", &PlayerInputControllerC::stamina);
    t.Field("recoverStamina", &PlayerInputControllerC::recoverStamina);
    t.Field("dir", &PlayerInputControllerC::dir);
    t.Field("airJump", &PlayerInputControllerC::airJump);
    t.Field("doubleJump", &PlayerInputControllerC::doubleJump);
    t.Field("airMove", &PlayerInputControllerC::airMove);
    t.Field("useMecanim", &PlayerInputControllerC::useMecanim);
    t.Field("dodgeRollSetting", &PlayerInputControllerC::dodgeRollSetting);
    t.Field("x", &PlayerInputControllerC::x);
    t.Field("swimController", &PlayerInputControllerC::swimController);
    t.Field("controller", &PlayerInputControllerC::controller);
}
TF_REGISTER(PlayerInputControllerC)

void PlayerInputControllerC::Start() {
    swimController = GetComponent<UnderwaterControllerC>();
    controller = GetComponent<CharacterController>();
}

void PlayerInputControllerC::Update() {
    if (Time::timeScale == 0) {
        return;
    }
    const float vertical = Input::GetAxis("Vertical");
    if (airJump) {
        if (controller) {
            controller->Move(transform().TransformDirection(Vector3{0, 2, vertical}) * 4.0f *
                             Time::deltaTime);
        }
        return;
    }
    if (!swimController) {
        return;
    }
    float speed = walkSpeed;
    if (PlayerMecanimAnimationC::isRunning && (vertical <= -0.5f || vertical >= 0.5f)) {
        speed = sprintSpeed;
    }
    if (swimController->swimSpeed != speed) {
        swimController->swimSpeed = speed;
    }
}

}  // namespace tf
