#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "ads/RewardCallback.h"
#include "ads_sdk/IAdMediationSdk.h"
#include "analytics_sdk/IRevenueAnalyticsSdk.h"
#include "core/Core.h"
#include "core/Settings.h"

namespace tf {

// The adapter over the ad-mediation SDK. When it first runs it starts the
// SDK and keeps every enabled format loaded: failed loads of the full-screen
// formats are retried after 2, 4, 8 ... 64 seconds of game time, closed or
// failed shows load again at once. The reward of a rewarded video is handed
// to the pending callback from the frame update, a quarter second of real
// time later, and each paid impression is reported to the revenue channel.
class MaxAdNetwork : public Behaviour {
public:
    TF_COMPONENT(MaxAdNetwork, Behaviour)

    // Scene settings; the defaults come from content/settings.json.
    std::string MaxSdkKey = Settings::GetString("ads.sdkKey");
    bool CanShowMaxBanner = false;
    std::string BannerAdUnitId = Settings::GetString("ads.bannerAdUnitId");
    bool CanShowMaxMrec = false;
    std::string MRecAdUnitId = Settings::GetString("ads.mrecAdUnitId");
    bool CanShowMaxInt = true;
    std::string InterstitialAdUnitId = Settings::GetString("ads.interstitialAdUnitId");
    bool CanShowMaxRewardVideo = true;
    std::string RewardedAdUnitId = Settings::GetString("ads.rewardedAdUnitId");
    bool CanShowMaxRewardInt = false;
    std::string RewardedInterstitialAdUnitId =
        Settings::GetString("ads.rewardedInterstitialAdUnitId");

    // Consecutive failed loads of each full-screen format.
    int interstitialRetryAttempt = 0;
    int rewardedRetryAttempt = 0;
    int rewardedInterstitialRetryAttempt = 0;

    // The pending reward callback, if any.
    RewardCallback actionToCallOnRewardedAdReceivedReward;
    // Set when the SDK reported a reward; consumed by the next frame.
    bool rewardVideoFlag = false;

    void Start() override;
    void Update() override;

    bool IsInterstitialAdLoaded() const;
    void ShowInterstitial();
    bool IsRewardedAdLoaded() const;
    void ShowRewardedAd(RewardCallback callback);
    bool IsRewardedInterstitialLoaded() const;
    void ShowRewardedInterstitialAd();
    void ShowBanner();
    void HideBanner();
    void ShowMRec();
    void HideMRec();

    // Loaders, also called by name by the delayed retry.
    void LoadInterstitial();
    void LoadRewardedAd();
    void LoadRewardedInterstitialAd();

    // Seconds of game time before a load is retried after `attempt`
    // consecutive failures: 2^min(6, attempt).
    static float RetryDelay(int attempt);

private:
    // Notifications may come from the SDK's own thread: they queue their
    // work here and the frame update runs it on the main thread. Shared with
    // the handlers so that a late notification never reaches a dead adapter.
    struct Inbox {
        std::mutex mutex;
        std::vector<std::function<void(MaxAdNetwork&)>> work;
        std::atomic<bool> rewarded = false;
    };

    // Runs the queued notification work.
    void RunPosted();
    // Hands a paid impression to the revenue channel.
    void ReportRevenue(const AdInfo& info, AnalyticsAdType type);
    static void Queue(Inbox& inbox, std::function<void(MaxAdNetwork&)> work);
    void RegisterBanner();
    void RegisterMrec();
    void RegisterInterstitial();
    void RegisterRewarded();
    void RegisterRewardedInterstitial();

    std::shared_ptr<Inbox> inbox_ = std::make_shared<Inbox>();
};

}  // namespace tf
