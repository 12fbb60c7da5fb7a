/*
 * Checks how a paid impression travels from the SDK's revenue handler through the adapter to the
 * revenue analytics channel. The fake SDK reports the payment, one frame passes, and a recording
 * channel shows what arrived. The log line is expected for each format tested, but the channel has
 * no entry for a rewarded interstitial.
 */
#include <optional>

#include "AdsFixture.h"
#include "analytics/ByteBrewCustomEvents.h"
#include "analytics_sdk/RevenueAnalyticsSdk.h"

namespace tf::test {
namespace {

// Records the ad events the revenue channel is asked to track.
class RecordingRevenueSdk : public IRevenueAnalyticsSdk {
public:
    struct Tracked {
        AnalyticsAdType type;
        // Copies, since the views passed to TrackAdEvent need not outlive the call.
        std::string provider, unit;
        double revenue;
    };
    explicit RecordingRevenueSdk(std::vector<Tracked>& out) : out_(out) {}
    void Initialize(std::string_view, std::string_view) override {}
    bool IsInitialized() const override { return true; }
    void NewCustomEvent(std::string_view) override {}
    void TrackAdEvent(AnalyticsAdType type, std::string_view provider, std::string_view unit,
                      double revenue) override {
        out_.push_back({type, std::string(provider), std::string(unit), revenue});
    }

private:
    std::vector<Tracked>& out_;
};

class Revenue : public AdsFixture {
protected:
    Revenue() {
        RevenueAnalyticsSdk::Install(std::make_unique<RecordingRevenueSdk>(tracked));
        GameObject::Create("Analytics")->AddComponent<ByteBrewCustomEvents>();
    }
    // The channel holds a reference to tracked, so it is removed here, before the members are
    // destroyed.
    ~Revenue() override { RevenueAnalyticsSdk::Reset(); }
    std::vector<RecordingRevenueSdk::Tracked> tracked;
};

TEST_F(Revenue, EachPaidImpressionIsReportedWithItsChannelAdType) {
    struct Case {
        AdUnitFormat format;
        const char* line;
        std::optional<AnalyticsAdType> reported;
    };
    // An MRec is reported as a banner, while nullopt marks the format that is logged but not
    // tracked.
    const Case cases[] = {
        {AdUnitFormat::Interstitial, "===> Interstitial revenue paid",
         AnalyticsAdType::Interstitial},
        {AdUnitFormat::Rewarded, "===> Rewarded ad revenue paid", AnalyticsAdType::Reward},
        {AdUnitFormat::Banner, "===> Banner ad revenue paid", AnalyticsAdType::Banner},
        {AdUnitFormat::MRec, "===> MRec ad revenue paid", AnalyticsAdType::Banner},
        {AdUnitFormat::RewardedInterstitial, "===> Rewarded interstitial ad revenue paid",
         std::nullopt},
    };
    // These formats are off by default and must be enabled before the adapter's first frame.
    network->CanShowMaxBanner = network->CanShowMaxMrec = network->CanShowMaxRewardInt = true;
    engine.Frame(kDt);
    for (const Case& c : cases) {
        SCOPED_TRACE(AdUnitFormatName(c.format));
        tracked.clear();
        LogCapture cap;
        // The last three values are what the channel receives: "Local" as provider, "Menu" as unit
        // and 0.002 as revenue. The ad unit "unit" is not passed on.
        AdInfo info{"unit", c.format, "Local", "Menu", 0.002};
        sdk->Of(c.format).onRevenuePaid("unit", info);
        engine.Frame(kDt);
        EXPECT_TRUE(cap.Contains(c.line));
        if (!c.reported) {
            EXPECT_TRUE(tracked.empty());
            continue;
        }
        ASSERT_EQ(tracked.size(), 1u);
        EXPECT_EQ(tracked[0].type, *c.reported);
        EXPECT_EQ(tracked[0].provider, "Local");
        EXPECT_EQ(tracked[0].unit, "Menu");
        EXPECT_DOUBLE_EQ(tracked[0].revenue, 0.002);
    }
}

}  // namespace
}  // namespace tf::test
