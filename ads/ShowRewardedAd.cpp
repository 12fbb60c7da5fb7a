#include "ads/ShowRewardedAd.h"

#include "ads/AdsManager.h"
#include "scene/SceneManager.h"

namespace tf {

void ShowRewardedAd::OnEnable() {
    // Added once and heard only while enabled: the same as adding the
    // listener here and removing it when disabled.
    Button* button = GetComponent<Button>();
    if (button && listenedButton_ != button) {
        listenedButton_ = button;
        Ref<ShowRewardedAd> self(this);
        button->onClick.AddListener([self] {
            if (self && self->listening_) {
                self->Clicked();
            }
        });
    }
    listening_ = true;
}

void ShowRewardedAd::OnDisable() {
    listening_ = false;
}

void ShowRewardedAd::Clicked() {
    afterRewardAd();
    if (AdsManager::Instance) {
        AdsManager::Instance->ShowRewardedVideoAd(nullptr, SceneManager::GetActiveScene().name);
    }
}

void ShowRewardedAd::afterRewardAd() {
    AfterRewardAd.Invoke();
}

void ShowRewardedAd::Reflect(TypeBuilder<ShowRewardedAd>& t) {
    TF_FIELD(t, AfterRewardAd);
    t.Op("afterRewardAd", &ShowRewardedAd::afterRewardAd);
}

TF_REGISTER(ShowRewardedAd)

}  // namespace tf
