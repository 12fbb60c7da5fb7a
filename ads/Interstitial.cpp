#include "ads/Interstitial.h"

#include "ads/AdsManager.h"
#include "scene/SceneManager.h"

namespace tf {

void Interstitial::OnEnable() {
    if (onButton) {
        // A button's run-time listeners cannot be taken off one by one, so
        // the listener is added once and heard only between enabling and
        // disabling, which is the same as adding and removing it.
        Button* button = GetComponent<Button>();
        if (button && listenedButton_ != button) {
            listenedButton_ = button;
            Ref<Interstitial> self(this);
            button->onClick.AddListener([self] {
                if (self && self->listening_) {
                    self->Clicked();
                }
            });
        }
        listening_ = true;
    }
    if (onEnable && AdsManager::Instance) {
        AdsManager::Instance->ShowInterstitial(SceneManager::GetActiveScene().name);
    }
}

void Interstitial::OnDisable() {
    if (onButton) {
        listening_ = false;
    }
}

void Interstitial::Clicked() {
    // The press does not look for the service first; without one the
    // listener fails and the engine logs it.
    AdsManager::Instance->ShowInterstitial(SceneManager::GetActiveScene().name);
}

void Interstitial::Reflect(TypeBuilder<Interstitial>& t) {
    TF_FIELD(t, onEnable);
    TF_FIELD(t, onButton);
}

TF_REGISTER(Interstitial)

}  // namespace tf
