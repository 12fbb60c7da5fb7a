/*
 * Follows a paid impression from the ad SDK's handler through MaxAdNetwork to the revenue service.
 * HandlerSdk keeps the handlers it is given and calls one from a worker thread; the tracking call
 * must appear in the record only after the engine has run a frame. The fixture connects these
 * parts before the test body starts.
 */
#include <array>
#include <string>
#include <thread>
#include <vector>

#include "AnalyticsFixture.h"
#include "ads/MaxAdNetwork.h"
#include "ads_sdk/AdMediationSdk.h"
#include "analytics/ByteBrewCustomEvents.h"

using namespace tf;
using namespace tf::test;

namespace {

// An ad SDK that only keeps the handlers, so a test can play the
// revenue-paid notifications the way the SDK sends them: from its own thread.
class HandlerSdk final : public IAdMediationSdk {
public:
    void SetSdkInitializedHandler(std::function<void()>) override {}
    void SetHandlers(AdUnitFormat format, AdFormatHandlers h) override {
        // The format's numeric value is the index, so the array needs a slot for each format.
        // Setting handlers again for a format replaces the earlier ones.
        handlers[static_cast<size_t>(format)] = std::move(h);
    }
    void SetSdkKey(std::string_view) override {}
    void InitializeSdk() override {}
    bool IsInitialized() const override { return true; }
    void SetBannerWidth(const std::string&, float) override {}
    void CreateAdView(AdUnitFormat, const std::string&, AdViewPosition) override {}
    void ShowAdView(AdUnitFormat, const std::string&) override {}
    void HideAdView(AdUnitFormat, const std::string&) override {}
    void LoadAd(AdUnitFormat, const std::string&) override {}
    bool IsAdReady(AdUnitFormat, const std::string&) const override { return false; }
    void ShowAd(AdUnitFormat, const std::string&, const std::string&) override {}

    // The handlers for this format must have been set before. The join keeps info and the handlers
    // alive for the whole call and means the notification is over when this returns, so the test
    // can look at the record without a race.
    void PayFromWorker(AdUnitFormat format, const AdInfo& info) {
        std::thread([&] {
            handlers[static_cast<size_t>(format)].onRevenuePaid("unit", info);
        }).join();
    }

    std::array<AdFormatHandlers, 5> handlers;
};

class PaidImpression : public AnalyticsFixture {
protected:
    PaidImpression() {
        auto fake = std::make_unique<HandlerSdk>();
        // The raw pointer is taken before ownership moves to AdMediationSdk. It is valid until the
        // destructor resets that.
        sdk = fake.get();
        // Installed before MaxAdNetwork is created, so the component finds this SDK and not
        // another one.
        AdMediationSdk::Install(std::move(fake));
        GameObject* go = GameObject::Create("Services");
        go->AddComponent<ByteBrewCustomEvents>();
        auto* network = go->AddComponent<MaxAdNetwork>();
        // The formats are allowed before the first frame, so that they are already on when the
        // component starts.
        network->CanShowMaxBanner = network->CanShowMaxMrec = network->CanShowMaxInt =
            network->CanShowMaxRewardVideo = network->CanShowMaxRewardInt = true;
        Frames(1);
    }
    // Runs before the base class destructor, so the ad SDK goes while the engine still exists.
    ~PaidImpression() override { AdMediationSdk::Reset(); }

    HandlerSdk* sdk = nullptr;
};

}  // namespace

TEST_F(PaidImpression, EachFormatIsTrackedWithItsRevenueAdType) {
    struct Case {
        AdUnitFormat format;
        int adType;  // -1: not tracked
    };
    // MRECs count as banners; a rewarded interstitial's revenue is only logged.
    const std::vector<Case> cases = {
        {AdUnitFormat::MRec, 2},
        {AdUnitFormat::Banner, 2},
        {AdUnitFormat::Interstitial, 0},
        {AdUnitFormat::Rewarded, 1},
        {AdUnitFormat::RewardedInterstitial, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(AdUnitFormatName(c.format)));
        // Without this, the check before the frame would see the previous format's impression.
        calls.ads.clear();
        AdInfo info;
        info.format = c.format;
        info.networkName = "LocalNetwork";
        info.placement = "Placement";
        info.revenue = 0.004;
        sdk->PayFromWorker(c.format, info);
        // The worker has finished by now, so an entry here would mean that the service was called
        // on the SDK's thread.
        EXPECT_TRUE(calls.ads.empty());  // handed to the main thread first
        Frames(1);
        // The frame has run, so the empty list shows that the format isn't tracked, not that its
        // notification is still waiting.
        if (c.adType < 0) {
            EXPECT_TRUE(calls.ads.empty());
            continue;
        }
        ASSERT_EQ(calls.ads.size(), 1u);
        // Compared as a number, which fixes the enum's values as well: 0 for an interstitial, 1
        // for a rewarded ad and 2 for both banner kinds.
        EXPECT_EQ(static_cast<int>(calls.ads[0].type), c.adType);
        EXPECT_EQ(calls.ads[0].provider, "LocalNetwork");
        EXPECT_EQ(calls.ads[0].unit, "Placement");
        EXPECT_DOUBLE_EQ(calls.ads[0].revenue, 0.004);
    }
}
