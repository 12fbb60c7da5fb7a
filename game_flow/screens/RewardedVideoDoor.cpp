/*
 * Stores itself in RewardedVideo::door on Awake, so ShowVideo calls made through that pointer are
 * handed on to AdsManager.
 */
#include "game_flow/screens/RewardedVideoDoor.h"

#include "ads/AdsManager.h"

namespace tf {

void RewardedVideoDoor::Awake() {
    RewardedVideo::door = this;
}

void RewardedVideoDoor::ShowVideo(Callback callback, const std::string& placement) {
    AdsManager* ads = AdsManager::Instance.Get();
    // Without an ad service the request ends here and the callback is not called.
    if (!ads) {
        Log::Warning("ads: no ad service for " + placement);
        return;
    }
    ads->ShowRewardedVideoAd(std::move(callback), placement);
}

void RewardedVideoDoor::Reflect(TypeBuilder<RewardedVideoDoor>&) {}

TF_REGISTER(RewardedVideoDoor)

}  // namespace tf
