#pragma once

#include <functional>
#include <string>

namespace tf {

// The shop's way to the rewarded videos. The ad service sits above the shop,
// so the menu screens open this door (RewardedVideoDoor) and the shop only
// asks: the callback is called with true once a video was watched to its
// end, and never otherwise.
class RewardedVideo {
public:
    using Callback = std::function<void(bool)>;
    using Door = std::function<void(Callback, const std::string& placement)>;

    static inline Door door;

    // False (and a log line) when no door is open.
    static bool Show(Callback callback, const std::string& placement);
};

}  // namespace tf
