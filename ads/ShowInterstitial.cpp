#include "ads/ShowInterstitial.h"

#include "ads/AdsManager.h"
#include "scene/SceneManager.h"

namespace tf {

void ShowInterstitial::OnEnable() {
    if (onButton) {
        click_.Listen(GetComponent<Button>(), *this, &ShowInterstitial::OnButtonClick);
    }
    if (onEnable) {
        OnButtonClick();
    }
}

void ShowInterstitial::OnDisable() {
    click_.Stop();
}

void ShowInterstitial::OnButtonClick() {
    // No test for the service: without one the call fails and the engine
    // logs it.
    AdsManager::Instance->ShowInterstitial(SceneManager::GetActiveScene().name);
}

void ShowInterstitial::Reflect(TypeBuilder<ShowInterstitial>& t) {
    TF_FIELD(t, onEnable);
    TF_FIELD(t, onButton);
    t.Op("OnButtonClick", &ShowInterstitial::OnButtonClick);
}

TF_REGISTER(ShowInterstitial)

}  // namespace tf
