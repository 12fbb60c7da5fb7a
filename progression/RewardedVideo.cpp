#include "progression/RewardedVideo.h"

#include "core/Core.h"

namespace tf {

bool RewardedVideo::Show(Callback callback, const std::string& placement) {
    if (!door) {
        Log::Warning("shop: no rewarded videos in this scene (" + placement + ")");
        return false;
    }
    door(std::move(callback), placement);
    return true;
}

}  // namespace tf

TF_ENGINE_STATIC(tf::RewardedVideo::door)
