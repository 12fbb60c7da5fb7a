/*
 * Plays the ad mediation SDK for the ad tests and keeps both directions of the traffic in public
 * fields. Requests from the game go into one list in the order they were made, which a test counts
 * or reads back. Handlers set by the game are stored by format, and a test answers by invoking
 * them directly, on the calling thread and before the helper returns.
 */
#pragma once

#include <string>
#include <vector>

#include "ads_sdk/IAdMediationSdk.h"

namespace tf::test {

// An ad SDK that answers nothing by itself: it records what the game asked
// of it, and the test plays the SDK's notifications through the handlers.
class FakeAdSdk : public IAdMediationSdk {
public:
    struct Call {
        std::string what;  // "load", "show", "showView", "hideView", "create", ...
        AdUnitFormat format;
        std::string adUnit;
    };

    void SetSdkInitializedHandler(std::function<void()> handler) override {
        initialized = std::move(handler);
    }
    void SetHandlers(AdUnitFormat format, AdFormatHandlers h) override {
        handlers[static_cast<size_t>(format)] = std::move(h);
    }
    void SetSdkKey(std::string_view key) override { sdkKey = key; }
    // A request tied to no single format is filed under Banner, so it is found with Count("init",
    // AdUnitFormat::Banner).
    void InitializeSdk() override { calls.push_back({"init", AdUnitFormat::Banner, ""}); }
    bool IsInitialized() const override { return true; }
    void SetBannerWidth(const std::string& adUnit, float) override {
        calls.push_back({"width", AdUnitFormat::Banner, adUnit});
    }
    void CreateAdView(AdUnitFormat format, const std::string& adUnit, AdViewPosition) override {
        calls.push_back({"create", format, adUnit});
    }
    void ShowAdView(AdUnitFormat format, const std::string& adUnit) override {
        calls.push_back({"showView", format, adUnit});
    }
    void HideAdView(AdUnitFormat format, const std::string& adUnit) override {
        calls.push_back({"hideView", format, adUnit});
    }
    void LoadAd(AdUnitFormat format, const std::string& adUnit) override {
        calls.push_back({"load", format, adUnit});
    }
    bool IsAdReady(AdUnitFormat, const std::string&) const override { return ready; }
    void ShowAd(AdUnitFormat format, const std::string& adUnit, const std::string&) override {
        calls.push_back({"show", format, adUnit});
    }

    int Count(const std::string& what, AdUnitFormat format) const {
        int n = 0;
        for (const Call& c : calls) {
            n += c.what == what && c.format == format;
        }
        return n;
    }
    // The handler has to be registered before it is invoked, because calling an empty
    // std::function throws.
    AdFormatHandlers& Of(AdUnitFormat format) { return handlers[static_cast<size_t>(format)]; }

    void FailLoad(AdUnitFormat format, AdErrorCode code = AdErrorCode::NoFill) {
        Of(format).onLoadFailed(unit, {code, "no ad"});
    }
    void Loaded(AdUnitFormat format) { Of(format).onLoaded(unit, {}); }
    void Reward() { Of(AdUnitFormat::Rewarded).onRewardReceived(unit, {"coins", 1}, {}); }
    void Hidden(AdUnitFormat format) { Of(format).onHidden(unit, {}); }

    // InitializeSdk only records its call, so a test that wants the initialized notice must invoke
    // this itself.
    std::function<void()> initialized;
    AdFormatHandlers handlers[5];
    std::string sdkKey;
    std::vector<Call> calls;
    // The answer of IsAdReady for any format and unit; ShowAd records its call even when this is
    // false.
    bool ready = true;
    std::string unit = "unit";
};

}  // namespace tf::test
