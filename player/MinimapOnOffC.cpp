/*
 * The M key and the registered OnOffCamera operation share one toggle, which inverts the object's
 * own active flag, so a second call undoes the first.
 */
#include "player/MinimapOnOffC.h"

#include "input/Input.h"

namespace tf {

void MinimapOnOffC::Reflect(TypeBuilder<MinimapOnOffC>& t) {
    TF_FIELD(t, minimapCam);
    t.Op("OnOffCamera", &MinimapOnOffC::OnOffCamera);
}
TF_REGISTER(MinimapOnOffC)

void MinimapOnOffC::Update() {
    if (minimapCam && Input::GetKeyDown(KeyCode::M)) {
        OnOffCamera();
    }
}

void MinimapOnOffC::OnOffCamera() {
    if (minimapCam) {
        minimapCam->SetActive(!minimapCam->activeSelf());
    }
}

}  // namespace tf
