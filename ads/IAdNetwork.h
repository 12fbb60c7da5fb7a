#pragma once

#include <string>

#include "ads/RewardCallback.h"

namespace tf {

// What an ad network offers the game: loading, readiness tests and shows of
// each format. The service talks to its MAX adapter directly; this contract
// is kept for networks plugged in beside it.
class IAdNetwork {
public:
    virtual ~IAdNetwork() = default;

    RewardCallback m_RewardedVideoAdCallback;

    bool initComplete() const { return initComplete_; }
    void initComplete(bool value) { initComplete_ = value; }

    virtual void Initialize() = 0;
    virtual void LoadRewardedAd() = 0;
    virtual bool IsRewardedAdLoaded() = 0;
    virtual void ShowRewardedAd(const std::string& placement, RewardCallback callback) = 0;
    virtual void LoadInterstitialAd() = 0;
    virtual bool IsInterstitialAdLoaded() = 0;
    virtual bool IsBannerAdLoaded() = 0;
    virtual bool IsMrecAdLoaded() = 0;
    virtual void ShowInterstitial(const std::string& placement) = 0;
    virtual void ShowBanner() = 0;
    virtual void HideBanner() = 0;
    virtual void ShowMRec(const std::string& value) = 0;
    virtual void HideMRec() = 0;
    virtual void ShowAppOpen() = 0;

private:
    bool initComplete_ = false;
};

}  // namespace tf
