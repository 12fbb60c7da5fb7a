/*
 * Passes a video request to the component published in door; an empty door, or a component of
 * another type, yields false and the callback is dropped.
 */
#include "progression/RewardedVideo.h"

namespace tf {

bool RewardedVideo::Show(Callback callback, const std::string& placement) {
    auto* open = dynamic_cast<RewardedVideo*>(door.Get());
    if (!open) {
        Log::Warning("shop: no rewarded videos in this scene (" + placement + ")");
        return false;
    }
    open->ShowVideo(std::move(callback), placement);
    return true;
}

}  // namespace tf

TF_ENGINE_STATIC(tf::RewardedVideo::door)
