/*
 * Checks that a request for a fullscreen ad goes to the SDK first and is then counted in analytics
 * under the name of its placement. Both the fake ad SDK and the recording analytics SDK write into
 * the same list, so positions in it give the order across the two.
 */
#include "AdsFixture.h"
#include "analytics/FirebaseAnalytics.h"
#include "analytics_sdk/AnalyticsSdk.h"

namespace tf::test {
namespace {

// Puts the analytics events into the same record as the SDK's calls, so
// that their order shows.
class RecordingAnalyticsSdk : public IAnalyticsSdk {
public:
    explicit RecordingAnalyticsSdk(std::vector<FakeAdSdk::Call>& out) : out_(out) {}
    void CheckAndFixDependenciesAsync(DependencyCallback) override {}
    void SetAnalyticsCollectionEnabled(bool) override {}
    void LogEvent(std::string_view name) override {
        // Event names go in the adUnit field; Banner only fills the format and means nothing here.
        out_.push_back({"event", AdUnitFormat::Banner, std::string(name)});
    }
    void LogEvent(std::string_view name, const EventParameters&) override { LogEvent(name); }
    void SetReportUncaughtExceptionsAsFatal(bool) override {}

private:
    std::vector<FakeAdSdk::Call>& out_;
};

class ShowRequests : public AdsFixture {
protected:
    ShowRequests() {
        AnalyticsSdk::Install(std::make_unique<RecordingAnalyticsSdk>(sdk->calls));
        GameObject::Create("Analytics")->AddComponent<FirebaseAnalytics>();
    }
    // The recorder refers to a list owned by the ad SDK. It is removed here because the base
    // destructor, which runs next, resets that SDK.
    ~ShowRequests() override { AnalyticsSdk::Reset(); }
};

TEST_F(ShowRequests, AreShownUntestedThenCountedWithTheirPlacement) {
    struct Case {
        std::function<void(AdsManager&)> request;
        AdUnitFormat format;
        const char* event;
    };
    const Case cases[] = {
        {[](AdsManager& a) { a.ShowInterstitial("MainMenu"); }, AdUnitFormat::Interstitial,
         "Intersitial_Ad_Showing_On_MainMenu"},
        {[](AdsManager& a) { a.ShowRewardedVideoAd([](bool) {}, "Shop_BuyItem"); },
         AdUnitFormat::Rewarded, "Rewarded_Video_Ad_Showing_On_Shop_BuyItem"},
    };
    engine.Frame(kDt);
    sdk->ready = false;  // nothing loaded: the request still goes out
    for (const Case& c : cases) {
        SCOPED_TRACE(c.event);
        // Drops the start-up loads and the previous case's entries, so that exactly one show and
        // one event remain.
        sdk->calls.clear();
        c.request(*ads);
        ASSERT_EQ(sdk->calls.size(), 2u);
        EXPECT_EQ(sdk->calls[0].what, "show");
        EXPECT_EQ(sdk->calls[0].format, c.format);
        EXPECT_EQ(sdk->calls[1].what, "event");
        EXPECT_EQ(sdk->calls[1].adUnit, c.event);
    }
}

}  // namespace
}  // namespace tf::test
