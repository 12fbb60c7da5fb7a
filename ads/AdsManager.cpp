/*
 * Passes each advert request to the assigned network adapter and, for the two full-screen formats,
 * then logs an analytics event with the caller's placement. Those two warn and stop when no
 * adapter is assigned, while the banner and MREC calls just do nothing. Awake publishes the
 * instance that the display components call.
 */
#include "ads/AdsManager.h"

#include <utility>

#include "ads/MaxAdNetwork.h"
#include "analytics/FirebaseAnalytics.h"

namespace tf {
namespace {

constexpr const char* kMissingNetwork = "Please assign Max Ad Network";

}  // namespace

void AdsManager::Awake() {
    Instance = this;
}

void AdsManager::Start() {
    DontDestroyOnLoad(&gameObject());
}

void AdsManager::ShowInterstitial(const std::string& placement) {
    if (!maxAdNetwork) {
        Log::Warning(kMissingNetwork);
        return;
    }
    maxAdNetwork->ShowInterstitial();
    // The event follows the request whatever the SDK did with it, so it counts requests and not
    // views. The placement goes to analytics alone; the adapter is not told it.
    if (FirebaseAnalytics::Ins) {
        FirebaseAnalytics::Ins->LogIntersitialAd(placement);
    }
}

void AdsManager::ShowRewardedVideoAd(RewardCallback callback, const std::string& placement) {
    // On this path the callback is neither stored nor called, so a caller must not wait for an
    // answer.
    if (!maxAdNetwork) {
        Log::Warning(kMissingNetwork);
        return;
    }
    maxAdNetwork->ShowRewardedAd(std::move(callback));
    if (FirebaseAnalytics::Ins) {
        FirebaseAnalytics::Ins->LogRewardedVideoAd(placement);
    }
}

bool AdsManager::IsInterstitialAvailable() const {
    return maxAdNetwork && maxAdNetwork->IsInterstitialAdLoaded();
}

bool AdsManager::IsRewardedLoaded() const {
    return maxAdNetwork && maxAdNetwork->IsRewardedAdLoaded();
}

void AdsManager::ShowBanner() {
    if (maxAdNetwork) {
        maxAdNetwork->ShowBanner();
    }
}

void AdsManager::HideBanner() {
    if (maxAdNetwork) {
        maxAdNetwork->HideBanner();
    }
}

void AdsManager::ShowMrec() {
    if (maxAdNetwork) {
        maxAdNetwork->ShowMRec();
    }
}

void AdsManager::HideMrec() {
    if (maxAdNetwork) {
        maxAdNetwork->HideMRec();
    }
}

void AdsManager::Reflect(TypeBuilder<AdsManager>& t) {
    TF_FIELD(t, maxAdNetwork);
    t.Op("ShowBanner", &AdsManager::ShowBanner);
    t.Op("HideBanner", &AdsManager::HideBanner);
    t.Op("ShowMrec", &AdsManager::ShowMrec);
    t.Op("HideMrec", &AdsManager::HideMrec);
    t.Op("ShowInterstitial", &AdsManager::ShowInterstitial);
}

TF_REGISTER(AdsManager)

}  // namespace tf

TF_ENGINE_STATIC(tf::AdsManager::Instance)
