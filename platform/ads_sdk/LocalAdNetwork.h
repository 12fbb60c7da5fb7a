#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <random>
#include <string>

#include "ads_sdk/AdNetworkClock.h"
#include "ads_sdk/IAdMediationSdk.h"
#include "core/Object.h"

namespace tf {

class GameObject;
class LocalAdScreen;

// How the local ad network behaves. FromSettings reads "ads.loadDelaySeconds"
// (default 1), "ads.failureRate" (default 0.1) and "ads.showSeconds"
// (default 5).
struct LocalAdNetworkOptions {
    double loadDelaySeconds = 1;
    double failureRate = 0.1;  // share of loads that fail, 0 to 1
    float showSeconds = 5;     // countdown of a full-screen ad
    uint32_t seed = 0;         // 0: drawn from the engine's random generator

    static LocalAdNetworkOptions FromSettings();
};

// The ad-mediation SDK of this platform: no network, ads are made up on the
// spot. A load completes after the configured delay of real frame time
// (AdNetworkClock), or fails with a named error code at the configured
// rate; load results and the initialised notice come from the network's own
// worker thread. Showing a full-screen ad puts a
// LocalAdScreen on top of the UI and reports it displayed and paid; closing
// it reports it hidden. Banners and MRECs are small panels at their screen
// position while shown; each show is paid.
class LocalAdNetwork : public IAdMediationSdk {
public:
    explicit LocalAdNetwork(LocalAdNetworkOptions options = LocalAdNetworkOptions::FromSettings());
    ~LocalAdNetwork() override;
    LocalAdNetwork(const LocalAdNetwork&) = delete;
    LocalAdNetwork& operator=(const LocalAdNetwork&) = delete;

    void SetSdkInitializedHandler(std::function<void()> handler) override;
    void SetHandlers(AdUnitFormat format, AdFormatHandlers handlers) override;
    void SetSdkKey(std::string_view key) override;
    void InitializeSdk() override;
    bool IsInitialized() const override;

    void SetBannerWidth(const std::string& adUnit, float width) override;
    void CreateAdView(AdUnitFormat format, const std::string& adUnit,
                      AdViewPosition position) override;
    void ShowAdView(AdUnitFormat format, const std::string& adUnit) override;
    void HideAdView(AdUnitFormat format, const std::string& adUnit) override;

    void LoadAd(AdUnitFormat format, const std::string& adUnit) override;
    bool IsAdReady(AdUnitFormat format, const std::string& adUnit) const override;
    void ShowAd(AdUnitFormat format, const std::string& adUnit,
                const std::string& placement = "") override;

    // The full-screen ad on screen, if any.
    LocalAdScreen* CurrentScreen() const;
    // Loads asked for and not yet answered.
    int PendingLoads() const;
    // Whether the banner or MREC of the unit is on screen.
    bool IsAdViewShown(AdUnitFormat format, const std::string& adUnit) const;

    // Name of the network in every AdInfo it reports.
    static constexpr const char* kNetworkName = "Local";

private:
    friend class LocalAdScreen;
    struct Unit {
        bool loading = false;
        bool ready = false;
        bool created = false;
        AdViewPosition position = AdViewPosition::BottomCenter;
        float width = 0;
        Ref<GameObject> view;
    };

    // Calls one handler of a format, under the dispatch lock, so that a
    // SetHandlers that returned never sees its old handlers called.
    template <class F>
    void Dispatch(AdUnitFormat format, F&& call);
    void Schedule(double delaySeconds, std::function<void()> run);
    void FinishLoad(AdUnitFormat format, const std::string& adUnit);
    AdInfo InfoFor(AdUnitFormat format, const std::string& adUnit,
                   const std::string& placement = "");
    double DrawRevenue();

    // From the screen (main thread).
    void ScreenFinished(LocalAdScreen& screen);
    void ScreenClosed(LocalAdScreen& screen);
    void ScreenClicked(LocalAdScreen& screen);

    LocalAdNetworkOptions options_;

    mutable std::recursive_mutex dispatchMutex_;
    std::function<void()> initializedHandler_;
    std::array<AdFormatHandlers, 5> handlers_;

    mutable std::mutex mutex_;
    bool initialized_ = false;
    std::string sdkKey_;
    std::map<std::pair<AdUnitFormat, std::string>, Unit> units_;
    std::mt19937 rng_;
    Ref<LocalAdScreen> screen_;

    std::shared_ptr<AdNetworkClock> clock_ = std::make_shared<AdNetworkClock>();
};

}  // namespace tf
