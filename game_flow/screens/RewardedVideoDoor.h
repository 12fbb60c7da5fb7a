#pragma once

#include "core/Core.h"
#include "progression/RewardedVideo.h"

namespace tf {

// Opens the shop's way to rewarded videos onto the ad service; it sits with
// the ad service, which survives scene loads.
class RewardedVideoDoor : public Behaviour, public RewardedVideo {
public:
    TF_COMPONENT(RewardedVideoDoor, Behaviour)

    void Awake() override;
    void ShowVideo(Callback callback, const std::string& placement) override;
};

}  // namespace tf
