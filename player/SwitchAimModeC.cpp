/*
 * Flips the aiming type of the AttackTriggerC on the same object and sets up the camera rig found
 * through its Maincam to match. Update reacts to the key, and SwitchMode, also registered as an
 * operation, does the work. The aiming type itself is the state that decides which way the next
 * switch goes.
 */
#include "player/SwitchAimModeC.h"

#include "input/Input.h"
#include "player/ARPGcameraC.h"
#include "player/AttackTriggerC.h"

namespace tf {

void SwitchAimModeC::Reflect(TypeBuilder<SwitchAimModeC>& t) {
    TF_FIELD(t, targetHeightNormal);
    TF_FIELD(t, targetHeightRayCast);
    t.Op("SwitchMode", &SwitchAimModeC::SwitchMode);
}
TF_REGISTER(SwitchAimModeC)

void SwitchAimModeC::Update() {
    if (Input::GetKeyDown(KeyCode::P)) {
        SwitchMode();
    }
}

void SwitchAimModeC::SwitchMode() {
    auto* attacker = GetComponent<AttackTriggerC>();
    if (!attacker) {
        return;
    }
    // A type other than Normal switches back to Normal.
    const bool toRaycast = attacker->aimingType == AimType::Normal;
    attacker->aimingType = toRaycast ? AimType::Raycast : AimType::Normal;
    auto* rig =
        attacker->Maincam ? attacker->Maincam->gameObject().GetComponent<ARPGcameraC>() : nullptr;
    if (!rig) {
        return;
    }
    if (toRaycast) {
        // Without a zoom point the rig keeps its present target, yet height and lock still change.
        if (attacker->cameraZoomPoint) {
            rig->target = attacker->cameraZoomPoint;
        }
        rig->targetHeight = targetHeightRayCast;
        rig->lockOn = true;
    } else {
        rig->target = &transform();
        rig->targetHeight = targetHeightNormal;
        rig->lockOn = false;
    }
}

}  // namespace tf
