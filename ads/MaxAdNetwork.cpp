/*
 * Drives the mediation SDK for five advert formats. Start registers handlers for each enabled
 * format and begins its first load. From then on SDK notifications put work into a shared inbox,
 * which Update empties on each frame, so counters, retries and revenue reports are handled there.
 * A reward takes a shorter path: an atomic flag that Update turns into a delayed call of the
 * stored callback. The full-screen formats reload themselves after a close, a failed show or a
 * failed load.
 */
#include "ads/MaxAdNetwork.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "ads_sdk/AdMediationSdk.h"
#include "analytics/ByteBrewCustomEvents.h"
#include "kits/Tween.h"

namespace tf {
namespace {

// The real-time pause between a reported reward and the caller's callback.
constexpr float kRewardHandOverSeconds = 0.25f;
constexpr float kBannerWidth = 50;

// Appends the name of the error code to the text. No separator is added, so the text passed in
// must end with its own.
std::string WithCode(std::string_view line, const AdErrorInfo& error) {
    std::string s(line);
    s += AdErrorCodeName(error.code);
    return s;
}

}  // namespace

// The cap is on the exponent, so the wait stops growing at the sixth failure: attempt 3 gives 2^3
// = 8 seconds, and attempt 9 gives 2^min(6, 9) = 64. The handlers raise their counter before
// asking, which makes 2 seconds the shortest wait they use.
float MaxAdNetwork::RetryDelay(int attempt) {
    return std::pow(2.f, static_cast<float>(std::min(6, attempt)));
}

// Takes the inbox and not the adapter, so a handler can call it from another thread, even after
// the adapter is gone. Work receives the adapter as an argument only when RunPosted runs it;
// queued work should not capture an adapter pointer.
void MaxAdNetwork::Queue(Inbox& inbox, std::function<void(MaxAdNetwork&)> work) {
    std::lock_guard lock(inbox.mutex);
    inbox.work.push_back(std::move(work));
}

// Takes the whole batch under the lock, then runs it in arrival order with the lock released. Work
// may call the SDK, and a handler that fires during that call must be able to lock the same mutex
// in Queue; holding it here would block. Anything queued while the batch runs waits for the next
// frame.
void MaxAdNetwork::RunPosted() {
    std::vector<std::function<void(MaxAdNetwork&)>> work;
    {
        std::lock_guard lock(inbox_->mutex);
        work.swap(inbox_->work);
    }
    for (auto& w : work) {
        w(*this);
    }
}

void MaxAdNetwork::Start() {
    IAdMediationSdk& sdk = AdMediationSdk::Get();
    // The handlers copy this shared pointer and do not capture the adapter, so the inbox lives as
    // long as any handler still holds it.
    std::shared_ptr<Inbox> inbox = inbox_;
    // The handler and the key are both set before InitializeSdk, so the start runs with the key in
    // place and its completion has a listener.
    sdk.SetSdkInitializedHandler(
        [inbox] { Queue(*inbox, [](MaxAdNetwork&) { Log::Info("===> MAX SDK Initialized"); }); });
    sdk.SetSdkKey(MaxSdkKey);
    sdk.InitializeSdk();

    if (CanShowMaxBanner) {
        RegisterBanner();
    }
    if (CanShowMaxMrec) {
        RegisterMrec();
    }
    if (CanShowMaxInt) {
        RegisterInterstitial();
    }
    if (CanShowMaxRewardVideo) {
        RegisterRewarded();
    }
    if (CanShowMaxRewardInt) {
        RegisterRewardedInterstitial();
    }
}

// Sets the handlers first, then creates the view and loads it, so the result of the first load
// already has a listener. A failed load is only logged: this adapter schedules no retry for the
// banner, unlike the full-screen formats.
void MaxAdNetwork::RegisterBanner() {
    std::shared_ptr<Inbox> inbox = inbox_;
    AdFormatHandlers h;
    h.onLoaded = [inbox](const std::string&, const AdInfo&) {
        Queue(*inbox, [](MaxAdNetwork&) { Log::Info("===> Banner ad loaded"); });
    };
    h.onLoadFailed = [inbox](const std::string&, const AdErrorInfo& error) {
        Queue(*inbox, [error](MaxAdNetwork&) {
            Log::Info(WithCode("===> Banner ad failed to load with error code: ", error));
        });
    };
    h.onClicked = [inbox](const std::string&, const AdInfo&) {
        Queue(*inbox, [](MaxAdNetwork&) { Log::Info("===> Banner ad clicked"); });
    };
    h.onRevenuePaid = [inbox](const std::string&, const AdInfo& info) {
        // The info is captured by value because the work runs in a later Update, when the
        // reference given to the handler may no longer be valid. The error handlers copy their
        // argument for the same reason.
        Queue(*inbox, [info](MaxAdNetwork& self) {
            Log::Info("===> Banner ad revenue paid");
            self.ReportRevenue(info, AnalyticsAdType::Banner);
        });
    };
    IAdMediationSdk& sdk = AdMediationSdk::Get();
    sdk.SetHandlers(AdUnitFormat::Banner, std::move(h));
    sdk.SetBannerWidth(BannerAdUnitId, kBannerWidth);
    sdk.CreateAdView(AdUnitFormat::Banner, BannerAdUnitId, AdViewPosition::TopRight);
    sdk.LoadAd(AdUnitFormat::Banner, BannerAdUnitId);
}

// Follows the same order as the banner, handlers before view before load, and likewise leaves a
// failed load without a retry from here.
void MaxAdNetwork::RegisterMrec() {
    std::shared_ptr<Inbox> inbox = inbox_;
    AdFormatHandlers h;
    h.onLoaded = [inbox](const std::string&, const AdInfo&) {
        Queue(*inbox, [](MaxAdNetwork&) { Log::Info("===> MRec ad loaded"); });
    };
    h.onLoadFailed = [inbox](const std::string&, const AdErrorInfo& error) {
        Queue(*inbox, [error](MaxAdNetwork&) {
            Log::Info(WithCode("===> MRec ad failed to load with error code: ", error));
        });
    };
    h.onClicked = [inbox](const std::string&, const AdInfo&) {
        Queue(*inbox, [](MaxAdNetwork&) { Log::Info("===> MRec ad clicked"); });
    };
    h.onRevenuePaid = [inbox](const std::string&, const AdInfo& info) {
        Queue(*inbox, [info](MaxAdNetwork& self) {
            Log::Info("===> MRec ad revenue paid");
            self.ReportRevenue(info, AnalyticsAdType::Banner);
        });
    };
    IAdMediationSdk& sdk = AdMediationSdk::Get();
    sdk.SetHandlers(AdUnitFormat::MRec, std::move(h));
    sdk.CreateAdView(AdUnitFormat::MRec, MRecAdUnitId, AdViewPosition::TopLeft);
    sdk.LoadAd(AdUnitFormat::MRec, MRecAdUnitId);
}

// Sets up a cycle that keeps one interstitial on hand: a load succeeds, the advert is shown, and
// closing it starts the next load. A showing that fails also leads straight to a new load, while a
// failed load waits for RetryDelay first.
void MaxAdNetwork::RegisterInterstitial() {
    std::shared_ptr<Inbox> inbox = inbox_;
    AdFormatHandlers h;
    h.onLoaded = [inbox](const std::string&, const AdInfo&) {
        Queue(*inbox, [](MaxAdNetwork& self) {
            Log::Info("===> Interstitial loaded");
            // A success ends the run of failures. After failures at 2, 4 and 8 seconds the counter
            // is 3; this sets it to 0, so the next failure waits 2 seconds again.
            self.interstitialRetryAttempt = 0;
        });
    };
    h.onLoadFailed = [inbox](const std::string&, const AdErrorInfo& error) {
        Queue(*inbox, [error](MaxAdNetwork& self) {
            // Raised before the delay is worked out, so the first failure gives 2^1 = 2 seconds
            // and not 2^0 = 1.
            self.interstitialRetryAttempt++;
            Log::Info(WithCode("===> Interstitial failed to load with error code: ", error));
            self.Invoke("LoadInterstitial", RetryDelay(self.interstitialRetryAttempt));
        });
    };
    h.onDisplayFailed = [inbox](const std::string&, const AdErrorInfo& error, const AdInfo&) {
        Queue(*inbox, [error](MaxAdNetwork& self) {
            Log::Info(WithCode("===> Interstitial failed to display with error code: ", error));
            // Loads with no delay and leaves the retry counter alone, since it counts failed loads
            // and not failed showings.
            self.LoadInterstitial();
        });
    };
    h.onHidden = [inbox](const std::string&, const AdInfo&) {
        Queue(*inbox, [](MaxAdNetwork& self) {
            Log::Info("===> Interstitial dismissed");
            self.LoadInterstitial();
        });
    };
    h.onRevenuePaid = [inbox](const std::string&, const AdInfo& info) {
        Queue(*inbox, [info](MaxAdNetwork& self) {
            Log::Info("===> Interstitial revenue paid");
            self.ReportRevenue(info, AnalyticsAdType::Interstitial);
        });
    };
    AdMediationSdk::Get().SetHandlers(AdUnitFormat::Interstitial, std::move(h));
    LoadInterstitial();
}

// Uses the same load cycle as the interstitial, with its own counter, and adds the reward. Closing
// the advert and earning the reward are separate notifications: the first only reloads, the second
// only marks the reward, so neither depends on which comes first.
void MaxAdNetwork::RegisterRewarded() {
    std::shared_ptr<Inbox> inbox = inbox_;
    AdFormatHandlers h;
    h.onLoaded = [inbox](const std::string&, const AdInfo&) {
        Queue(*inbox, [](MaxAdNetwork& self) {
            Log::Info("===> Rewarded ad loaded");
            self.rewardedRetryAttempt = 0;
        });
    };
    h.onLoadFailed = [inbox](const std::string&, const AdErrorInfo& error) {
        Queue(*inbox, [error](MaxAdNetwork& self) {
            self.rewardedRetryAttempt++;
            Log::Info(WithCode("===> Rewarded ad failed to load with error code: ", error));
            self.Invoke("LoadRewardedAd", RetryDelay(self.rewardedRetryAttempt));
        });
    };
    h.onDisplayFailed = [inbox](const std::string&, const AdErrorInfo& error, const AdInfo&) {
        Queue(*inbox, [error](MaxAdNetwork& self) {
            Log::Info(WithCode("===> Rewarded ad failed to display with error code: ", error));
            self.LoadRewardedAd();
        });
    };
    h.onDisplayed = [inbox](const std::string&, const AdInfo&) {
        Queue(*inbox, [](MaxAdNetwork&) { Log::Info("===> Rewarded ad displayed"); });
    };
    h.onClicked = [inbox](const std::string&, const AdInfo&) {
        Queue(*inbox, [](MaxAdNetwork&) { Log::Info("===> Rewarded ad clicked"); });
    };
    h.onHidden = [inbox](const std::string&, const AdInfo&) {
        Queue(*inbox, [](MaxAdNetwork& self) {
            Log::Info("===> Rewarded ad dismissed");
            self.LoadRewardedAd();
        });
    };
    // The reward only raises the flag; the frame update hands it over.
    h.onRewardReceived = [inbox](const std::string&, const AdReward&, const AdInfo&) {
        // The flag is atomic, so it needs no lock. It holds no count: two rewards reported before
        // the same Update become one hand-over.
        inbox->rewarded = true;
        Log::Info("===> Rewarded ad received reward");
    };
    h.onRevenuePaid = [inbox](const std::string&, const AdInfo& info) {
        Queue(*inbox, [info](MaxAdNetwork& self) {
            Log::Info("===> Rewarded ad revenue paid");
            self.ReportRevenue(info, AnalyticsAdType::Reward);
        });
    };
    AdMediationSdk::Get().SetHandlers(AdUnitFormat::Rewarded, std::move(h));
    LoadRewardedAd();
}

// Repeats the rewarded cycle with a separate counter, so failures of one format do not lengthen
// the waits of the other.
void MaxAdNetwork::RegisterRewardedInterstitial() {
    std::shared_ptr<Inbox> inbox = inbox_;
    AdFormatHandlers h;
    h.onLoaded = [inbox](const std::string&, const AdInfo&) {
        Queue(*inbox, [](MaxAdNetwork& self) {
            Log::Info("===> Rewarded interstitial ad loaded");
            self.rewardedInterstitialRetryAttempt = 0;
        });
    };
    h.onLoadFailed = [inbox](const std::string&, const AdErrorInfo& error) {
        Queue(*inbox, [error](MaxAdNetwork& self) {
            self.rewardedInterstitialRetryAttempt++;
            Log::Info(
                WithCode("===> Rewarded interstitial ad failed to load with error code: ", error));
            self.Invoke("LoadRewardedInterstitialAd",
                        RetryDelay(self.rewardedInterstitialRetryAttempt));
        });
    };
    h.onDisplayFailed = [inbox](const std::string&, const AdErrorInfo& error, const AdInfo&) {
        Queue(*inbox, [error](MaxAdNetwork& self) {
            Log::Info(WithCode("===> Rewarded interstitial ad failed to display with error code: ",
                               error));
            self.LoadRewardedInterstitialAd();
        });
    };
    h.onDisplayed = [inbox](const std::string&, const AdInfo&) {
        Queue(*inbox, [](MaxAdNetwork&) { Log::Info("===> Rewarded interstitial ad displayed"); });
    };
    h.onClicked = [inbox](const std::string&, const AdInfo&) {
        Queue(*inbox, [](MaxAdNetwork&) { Log::Info("===> Rewarded interstitial ad clicked"); });
    };
    h.onHidden = [inbox](const std::string&, const AdInfo&) {
        Queue(*inbox, [](MaxAdNetwork& self) {
            Log::Info("===> Rewarded interstitial ad dismissed");
            self.LoadRewardedInterstitialAd();
        });
    };
    // No callback waits on this format's reward.
    h.onRewardReceived = [](const std::string&, const AdReward&, const AdInfo&) {
        Log::Info("===> Rewarded interstitial ad received reward");
    };
    h.onRevenuePaid = [inbox](const std::string&, const AdInfo&) {
        Queue(*inbox,
              [](MaxAdNetwork&) { Log::Info("===> Rewarded interstitial ad revenue paid"); });
    };
    AdMediationSdk::Get().SetHandlers(AdUnitFormat::RewardedInterstitial, std::move(h));
    LoadRewardedInterstitialAd();
}

// Runs the queued work first, then moves a reported reward from the inbox flag to rewardVideoFlag
// and acts on it in the same frame. As rewardVideoFlag is a public field, raising it directly
// leads to the same hand-over.
void MaxAdNetwork::Update() {
    RunPosted();
    // The exchange reads and clears in one step. With a separate read and write, a reward reported
    // between the two would be wiped out unseen.
    if (inbox_->rewarded.exchange(false)) {
        rewardVideoFlag = true;
    }
    if (!rewardVideoFlag) {
        return;
    }
    // Cleared before the callback is looked for, so a reward nobody waits on is used up here.
    // Otherwise it would stay raised and be paid to the callback of a later request.
    rewardVideoFlag = false;
    if (!actionToCallOnRewardedAdReceivedReward) {
        return;
    }
    // Real time, so the reward also arrives while the game is paused. The
    // callback called is whichever is pending when the call fires.
    Ref<MaxAdNetwork> self(this);
    Tweens::DelayedCall(kRewardHandOverSeconds,
                        [self] {
                            Log::Info("===>            Reward Granted");
                            // Both are tested again because a quarter second has passed: the
                            // adapter may be gone, or a newer request may have stored an empty
                            // callback.
                            if (self && self->actionToCallOnRewardedAdReceivedReward) {
                                // Calls a copy, because the callback may itself request another
                                // video and so overwrite the field. Without the copy, the function
                                // would be destroyed while it is still running.
                                RewardCallback callback =
                                    self->actionToCallOnRewardedAdReceivedReward;
                                callback(true);
                            }
                        })
        .OnComplete([self] {
            if (self) {
                // Emptying the field is what keeps a callback to a single call: a later reward
                // finds nothing pending and returns early in Update.
                self->actionToCallOnRewardedAdReceivedReward = nullptr;
            }
        })
        .SetLink(*this);
}

// Without the revenue service the report is dropped and not kept for later, so that service must
// exist before the first paid impression is handled.
void MaxAdNetwork::ReportRevenue(const AdInfo& info, AnalyticsAdType type) {
    if (ByteBrewCustomEvents::Instance) {
        ByteBrewCustomEvents::Instance->ByteBrewRevenueReport_Max(info, type);
    }
}

bool MaxAdNetwork::IsInterstitialAdLoaded() const {
    return AdMediationSdk::Get().IsAdReady(AdUnitFormat::Interstitial, InterstitialAdUnitId);
}

void MaxAdNetwork::ShowInterstitial() {
    AdMediationSdk::Get().ShowAd(AdUnitFormat::Interstitial, InterstitialAdUnitId);
}

bool MaxAdNetwork::IsRewardedAdLoaded() const {
    return AdMediationSdk::Get().IsAdReady(AdUnitFormat::Rewarded, RewardedAdUnitId);
}

// Stores the callback before the show, so it is in place for any reward that follows. It is stored
// even when no advert is ready, and an empty callback clears the one that was pending.
void MaxAdNetwork::ShowRewardedAd(RewardCallback callback) {
    actionToCallOnRewardedAdReceivedReward = std::move(callback);
    AdMediationSdk::Get().ShowAd(AdUnitFormat::Rewarded, RewardedAdUnitId);
}

bool MaxAdNetwork::IsRewardedInterstitialLoaded() const {
    return AdMediationSdk::Get().IsAdReady(AdUnitFormat::RewardedInterstitial,
                                           RewardedInterstitialAdUnitId);
}

void MaxAdNetwork::ShowRewardedInterstitialAd() {
    AdMediationSdk::Get().ShowAd(AdUnitFormat::RewardedInterstitial, RewardedInterstitialAdUnitId);
}

void MaxAdNetwork::ShowBanner() {
    Log::Info("===> Show Banner");
    AdMediationSdk::Get().ShowAdView(AdUnitFormat::Banner, BannerAdUnitId);
}

void MaxAdNetwork::HideBanner() {
    Log::Info("===> Hide Banner");
    AdMediationSdk::Get().HideAdView(AdUnitFormat::Banner, BannerAdUnitId);
}

void MaxAdNetwork::ShowMRec() {
    AdMediationSdk::Get().ShowAdView(AdUnitFormat::MRec, MRecAdUnitId);
}

void MaxAdNetwork::HideMRec() {
    AdMediationSdk::Get().HideAdView(AdUnitFormat::MRec, MRecAdUnitId);
}

// Serves the first load, the reload after a close or failed showing, and the delayed retry. It
// does not touch the counter; only the load handlers do.
void MaxAdNetwork::LoadInterstitial() {
    AdMediationSdk::Get().LoadAd(AdUnitFormat::Interstitial, InterstitialAdUnitId);
}

void MaxAdNetwork::LoadRewardedAd() {
    AdMediationSdk::Get().LoadAd(AdUnitFormat::Rewarded, RewardedAdUnitId);
}

void MaxAdNetwork::LoadRewardedInterstitialAd() {
    AdMediationSdk::Get().LoadAd(AdUnitFormat::RewardedInterstitial, RewardedInterstitialAdUnitId);
}

void MaxAdNetwork::Reflect(TypeBuilder<MaxAdNetwork>& t) {
    TF_FIELD(t, MaxSdkKey);
    TF_FIELD(t, CanShowMaxBanner);
    TF_FIELD(t, BannerAdUnitId);
    TF_FIELD(t, CanShowMaxMrec);
    TF_FIELD(t, MRecAdUnitId);
    TF_FIELD(t, CanShowMaxInt);
    TF_FIELD(t, InterstitialAdUnitId);
    TF_FIELD(t, CanShowMaxRewardVideo);
    TF_FIELD(t, RewardedAdUnitId);
    TF_FIELD(t, CanShowMaxRewardInt);
    TF_FIELD(t, RewardedInterstitialAdUnitId);
    TF_FIELD(t, interstitialRetryAttempt);
    TF_FIELD(t, rewardedRetryAttempt);
    TF_FIELD(t, rewardedInterstitialRetryAttempt);
    TF_FIELD(t, rewardVideoFlag);
    // The retry handlers pass these three loader names to Invoke as text. The compiler does not
    // check that they agree, so a renamed loader must be changed in both places.
    t.Op("LoadInterstitial", &MaxAdNetwork::LoadInterstitial);
    t.Op("LoadRewardedAd", &MaxAdNetwork::LoadRewardedAd);
    t.Op("LoadRewardedInterstitialAd", &MaxAdNetwork::LoadRewardedInterstitialAd);
    t.Op("ShowInterstitial", &MaxAdNetwork::ShowInterstitial);
    t.Op("ShowRewardedInterstitialAd", &MaxAdNetwork::ShowRewardedInterstitialAd);
    t.Op("ShowBanner", &MaxAdNetwork::ShowBanner);
    t.Op("HideBanner", &MaxAdNetwork::HideBanner);
    t.Op("ShowMRec", &MaxAdNetwork::ShowMRec);
    t.Op("HideMRec", &MaxAdNetwork::HideMRec);
}

TF_REGISTER(MaxAdNetwork)

}  // namespace tf
