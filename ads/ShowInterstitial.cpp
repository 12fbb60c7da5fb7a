#include "ads/ShowInterstitial.h"

#include "ads/AdsManager.h"
#include "scene/SceneManager.h"

namespace tf {

void ShowInterstitial::OnEnable() {
    if (onButton) {
        // Added once and heard only while enabled: the same as adding the
        // listener here and removing it when disabled.
        Button* button = GetComponent<Button>();
        if (button && listenedButton_ != button) {
            listenedButton_ = button;
            Ref<ShowInterstitial> self(this);
            button->onClick.AddListener([self] {
                if (self && self->listening_) {
                    self->OnButtonClick();
                }
            });
        }
        listening_ = true;
    }
    if (onEnable) {
        OnButtonClick();
    }
}

void ShowInterstitial::OnDisable() {
    if (onButton) {
        listening_ = false;
    }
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
