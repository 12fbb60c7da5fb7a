#pragma once

#include "core/Core.h"
#include "ui/Button.h"
#include "ui/ClickListener.h"

namespace tf {

// A button that plays a rewarded video. The scene's AfterRewardAd actions
// run at the press, before the video and whatever becomes of it; the video
// is requested without a callback.
class ShowRewardedAd : public Behaviour {
public:
    TF_COMPONENT(ShowRewardedAd, Behaviour)

    EventList AfterRewardAd;

    void OnEnable() override;
    void OnDisable() override;

    void afterRewardAd();

private:
    void Clicked();

    ClickListener click_;  // the press, heard while enabled
};

}  // namespace tf
