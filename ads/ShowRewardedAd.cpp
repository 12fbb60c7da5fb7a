/*
 * Listens to the button while enabled; each press runs the scene's actions, then requests a
 * rewarded video if the ads service exists.
 */
#include "ads/ShowRewardedAd.h"

#include "ads/AdsManager.h"
#include "scene/SceneManager.h"

namespace tf {

void ShowRewardedAd::OnEnable() {
    click_.Listen(GetComponent<Button>(), *this, &ShowRewardedAd::Clicked);
}

void ShowRewardedAd::OnDisable() {
    click_.Stop();
}

void ShowRewardedAd::Clicked() {
    afterRewardAd();
    if (AdsManager::Instance) {
        // The null callback replaces any the adapter still holds, so an earlier request's pending
        // callback is lost.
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
