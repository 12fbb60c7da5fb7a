#pragma once

#include <functional>
#include <string>

#include "core/Core.h"

namespace tf {

// The shop's way to the rewarded videos. The ad service sits above the shop,
// so a component of the menu screens (RewardedVideoDoor, kept with the ad
// service) implements this and publishes itself; the shop only asks. The
// callback is called with true once a video was watched to its end, and
// never otherwise.
class RewardedVideo {
public:
    using Callback = std::function<void(bool)>;

    virtual ~RewardedVideo() = default;
    virtual void ShowVideo(Callback callback, const std::string& placement) = 0;

    // The published door: a component that implements this interface.
    static inline Ref<Behaviour> door;

    // False (and a log line) when no door is open.
    static bool Show(Callback callback, const std::string& placement);
};

}  // namespace tf
