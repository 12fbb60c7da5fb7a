#pragma once

#include <string>

#include "ads/RewardCallback.h"
#include "core/Core.h"

namespace tf {

class MaxAdNetwork;

// The game's one door to adverts. Every screen reaches it through
// AdsManager::Instance and asks for interstitials, rewarded videos, the
// banner and the MREC; the requests go to the ad network adapter wired in
// the scene, and each interstitial or rewarded-video request is counted as
// an analytics event. The service's object survives scene loads.
class AdsManager : public Behaviour {
public:
    TF_COMPONENT(AdsManager, Behaviour)

    // The service; the last one created replaces an earlier one.
    static inline Ref<AdsManager> Instance;

    // The adapter over the ad-mediation SDK (scene reference).
    Ref<MaxAdNetwork> maxAdNetwork;

    void Awake() override;
    void Start() override;

    // Shows the interstitial now, ready or not, then counts the request.
    void ShowInterstitial(const std::string& placement);
    // Makes callback the pending reward callback (replacing any earlier one),
    // shows the rewarded video now, ready or not, then counts the request.
    // callback is called with true, once, 0.25 s of real time after the SDK
    // reported the reward, unless a later request replaced it first.
    void ShowRewardedVideoAd(RewardCallback callback, const std::string& placement);

    bool IsInterstitialAvailable() const;
    bool IsRewardedLoaded() const;

    void ShowBanner();
    void HideBanner();
    void ShowMrec();
    void HideMrec();
};

}  // namespace tf
