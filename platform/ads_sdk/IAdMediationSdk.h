#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "ads_sdk/AdInfo.h"

namespace tf {

// The notifications of one ad format. Unset handlers are skipped. Every
// notification names the ad unit it concerns.
struct AdFormatHandlers {
    std::function<void(const std::string& adUnit, const AdInfo&)> onLoaded;
    std::function<void(const std::string& adUnit, const AdErrorInfo&)> onLoadFailed;
    std::function<void(const std::string& adUnit, const AdErrorInfo&, const AdInfo&)>
        onDisplayFailed;
    std::function<void(const std::string& adUnit, const AdInfo&)> onDisplayed;
    std::function<void(const std::string& adUnit, const AdInfo&)> onClicked;
    // The player closed a full-screen ad.
    std::function<void(const std::string& adUnit, const AdInfo&)> onHidden;
    // A rewarded format was watched to its end.
    std::function<void(const std::string& adUnit, const AdReward&, const AdInfo&)> onRewardReceived;
    // An impression earned revenue (AdInfo::revenue).
    std::function<void(const std::string& adUnit, const AdInfo&)> onRevenuePaid;
};

// The ad-mediation SDK: it loads ads of several formats for ad units, tells
// whether one is ready, shows and hides them, and reports what happened
// through the handlers registered for each format. The game reaches it
// through AdMediationSdk::Get().
//
// Threads: calls are made from the main thread. Notifications arrive at
// times of the SDK's choosing and possibly on another thread, so handlers
// must hand their work back to the main thread before touching game state.
// After SetHandlers or SetSdkInitializedHandler returns, the handlers it
// replaced are no longer called.
class IAdMediationSdk {
public:
    virtual ~IAdMediationSdk() = default;

    virtual void SetSdkInitializedHandler(std::function<void()> handler) = 0;
    virtual void SetHandlers(AdUnitFormat format, AdFormatHandlers handlers) = 0;

    virtual void SetSdkKey(std::string_view key) = 0;
    // Starts the SDK; the initialised notice follows. Loads may be asked for
    // before it arrives.
    virtual void InitializeSdk() = 0;
    virtual bool IsInitialized() const = 0;

    // Banners and MRECs: an ad view is created once at a screen position,
    // loaded, then shown and hidden any number of times.
    virtual void SetBannerWidth(const std::string& adUnit, float width) = 0;
    virtual void CreateAdView(AdUnitFormat format, const std::string& adUnit,
                              AdViewPosition position) = 0;
    virtual void ShowAdView(AdUnitFormat format, const std::string& adUnit) = 0;
    virtual void HideAdView(AdUnitFormat format, const std::string& adUnit) = 0;

    // Every format: start loading an ad for the unit; onLoaded or
    // onLoadFailed follows.
    virtual void LoadAd(AdUnitFormat format, const std::string& adUnit) = 0;
    // Full-screen formats: whether a loaded ad waits to be shown.
    virtual bool IsAdReady(AdUnitFormat format, const std::string& adUnit) const = 0;
    // Full-screen formats: show the loaded ad. Without one, onDisplayFailed.
    virtual void ShowAd(AdUnitFormat format, const std::string& adUnit,
                        const std::string& placement = "") = 0;
};

}  // namespace tf
