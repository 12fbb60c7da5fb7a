/*
 * Chooses the swim speed from the vertical axis and the run toggle and hands it to the swim
 * controller that Start finds on the same object. While airJump is set it moves the
 * CharacterController itself and leaves the swim speed alone. A time scale of zero stops both.
 */
#include "player/PlayerInputControllerC.h"

#include "input/Input.h"
#include "player/PlayerMecanimAnimationC.h"
#include "player/UnderwaterControllerC.h"

namespace tf {

void PlayerInputControllerC::Reflect(TypeBuilder<PlayerInputControllerC>& t) {
    TF_FIELD(t, walkSpeed);
    TF_FIELD(t, walkBackSpeed);
    TF_FIELD(t, sprintSpeed);
    TF_FIELD(t, mainModel);
    TF_FIELD(t, canSprint);
    TF_FIELD(t, sprint);
    TF_FIELD(t, recover);
    TF_FIELD(t, staminaRecover);
    TF_FIELD(t, useStamina);
    TF_FIELD(t, dodging);
    TF_FIELD(t, maxStamina);
    TF_FIELD(t, stamina);
    TF_FIELD(t, recoverStamina);
    TF_FIELD(t, dir);
    TF_FIELD(t, airJump);
    TF_FIELD(t, doubleJump);
    TF_FIELD(t, airMove);
    TF_FIELD(t, useMecanim);
    TF_FIELD(t, dodgeRollSetting);
    TF_FIELD(t, x);
    TF_FIELD(t, swimController);
    TF_FIELD(t, controller);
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
            // In the shark's own axes: a full forward push gives 8 units per second up (2 x 4) and
            // 4 forward (1 x 4).
            controller->Move(transform().TransformDirection(Vector3{0, 2, vertical}) * 4.0f *
                             Time::deltaTime);
        }
        return;
    }
    if (!swimController) {
        return;
    }
    float speed = walkSpeed;
    // Sprinting needs at least half a push, forward or backward: with the defaults, 0.5 gives 12
    // and 0.4 stays at 6.
    if (PlayerMecanimAnimationC::isRunning && (vertical <= -0.5f || vertical >= 0.5f)) {
        speed = sprintSpeed;
    }
    if (swimController->swimSpeed != speed) {
        swimController->swimSpeed = speed;
    }
}

}  // namespace tf
