#pragma once

#include "core/Core.h"

namespace tf {

// Opens the shop's way to rewarded videos onto the ad service; it sits with
// the ad service, which survives scene loads.
class RewardedVideoDoor : public Behaviour {
public:
    TF_COMPONENT(RewardedVideoDoor, Behaviour)

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace tf
