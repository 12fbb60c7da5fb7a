#include "game_flow/screens/RewardedVideoDoor.h"

#include "ads/AdsManager.h"
#include "progression/RewardedVideo.h"

namespace tf {

void RewardedVideoDoor::Awake() {
    RewardedVideo::door = [](RewardedVideo::Callback callback, const std::string& placement) {
        AdsManager* ads = AdsManager::Instance.Get();
        if (!ads) {
            Log::Warning("ads: no ad service for " + placement);
            return;
        }
        ads->ShowRewardedVideoAd(std::move(callback), placement);
    };
}

void RewardedVideoDoor::OnDestroy() {
    RewardedVideo::door = nullptr;
}

void RewardedVideoDoor::Reflect(TypeBuilder<RewardedVideoDoor>&) {}

TF_REGISTER(RewardedVideoDoor)

}  // namespace tf
