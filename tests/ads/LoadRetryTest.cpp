/*
 * Checks when the adapter asks for a new ad after a load fails, a show fails or an ad is closed.
 * The tests play the SDK's answer through the fake, run frames so that the adapter reacts, and
 * then read the number of recorded loads. A first frame has to pass before that, since the adapter
 * makes its initial loads in it. Delays are measured in game time.
 */
#include "AdsFixture.h"

namespace tf::test {
namespace {

// The suite serves both TEST_P and TEST_F. GetParam is valid only in the former, which is why the
// helper takes the format as an argument.
class LoadRetry : public AdsFixture, public ::testing::WithParamInterface<AdUnitFormat> {
protected:
    // Fails the current load and returns the game time that passed until
    // the adapter asked for the next one (-1 when it never did).
    double FailAndTimeRetry(AdUnitFormat format, double limit = 130) {
        int before = sdk->Count("load", format);
        sdk->FailLoad(format);
        engine.Frame(kDt);  // the adapter hears of the failure in this frame
        double failedAt = Time::timeAsDouble;
        // The limit must exceed the longest delay of 64 s. It counts game time, so a stopped clock
        // would keep an unanswered wait from ending.
        while (Time::timeAsDouble - failedAt < limit) {
            engine.Frame(kDt);
            if (sdk->Count("load", format) > before) {
                return Time::timeAsDouble - failedAt;
            }
        }
        return -1;
    }
};

TEST_P(LoadRetry, BacksOffToSixtyFourSecondsAndASuccessResets) {
    AdUnitFormat format = GetParam();
    // Has to be set before the first frame, or this format would not be loaded at all.
    network->CanShowMaxRewardInt = true;
    engine.Frame(kDt);
    ASSERT_EQ(sdk->Count("load", format), 1);

    // The delay doubles with each failure in a row and stays at 64 s from the sixth on. A retry is
    // noticed only at a frame, hence the tolerance of one frame, 0.25 s.
    for (double expected : {2, 4, 8, 16, 32, 64, 64}) {
        EXPECT_NEAR(FailAndTimeRetry(format), expected, kDt) << "retry after " << expected;
    }
    sdk->Loaded(format);
    engine.Frame(kDt);
    EXPECT_NEAR(FailAndTimeRetry(format), 2, kDt);
}

INSTANTIATE_TEST_SUITE_P(FullscreenFormats, LoadRetry,
                         ::testing::Values(AdUnitFormat::Interstitial, AdUnitFormat::Rewarded,
                                           AdUnitFormat::RewardedInterstitial),
                         [](const auto& info) {
                             // GoogleTest allows no blanks in a parameter's test name.
                             std::string name(AdUnitFormatName(info.param));
                             std::erase(name, ' ');
                             return name;
                         });

TEST_F(LoadRetry, WaitsWhileTheGameIsStopped) {
    engine.Frame(kDt);
    sdk->FailLoad(AdUnitFormat::Interstitial);
    engine.Frame(kDt);
    Time::timeScale = 0;
    Run(10);
    EXPECT_EQ(sdk->Count("load", AdUnitFormat::Interstitial), 1);
    Time::timeScale = 1;
    // The first retry is due 2 s after the failure. The ten stopped seconds did not count towards
    // it, so 2.5 s of running time are enough.
    Run(2.5f);
    EXPECT_EQ(sdk->Count("load", AdUnitFormat::Interstitial), 2);
}

TEST_F(LoadRetry, ClosedOrFailedShowsLoadAtOnceAndKeepTheCounter) {
    engine.Frame(kDt);
    sdk->FailLoad(AdUnitFormat::Interstitial);
    engine.Frame(kDt);
    ASSERT_EQ(network->interstitialRetryAttempt, 1);

    // Only two frames, 0.5 s, follow the failed load, so the 2 s retry cannot be the source of the
    // loads counted here.
    sdk->Of(AdUnitFormat::Interstitial)
        .onDisplayFailed("unit", {AdErrorCode::FullscreenAdNotReady, ""}, {});
    engine.Frame(kDt);
    EXPECT_EQ(sdk->Count("load", AdUnitFormat::Interstitial), 2);
    sdk->Hidden(AdUnitFormat::Interstitial);
    engine.Frame(kDt);
    EXPECT_EQ(sdk->Count("load", AdUnitFormat::Interstitial), 3);
    EXPECT_EQ(network->interstitialRetryAttempt, 1);
}

TEST_F(LoadRetry, FailuresLogTheErrorCodeName) {
    LogCapture cap;
    engine.Frame(kDt);
    sdk->FailLoad(AdUnitFormat::Rewarded, AdErrorCode::NetworkTimeout);
    engine.Frame(kDt);
    EXPECT_TRUE(cap.Contains("===> Rewarded ad failed to load with error code: NetworkTimeout"));
}

TEST_F(LoadRetry, BannerAndMrecFailuresAreNotRetried) {
    network->CanShowMaxBanner = true;
    network->CanShowMaxMrec = true;
    engine.Frame(kDt);
    sdk->FailLoad(AdUnitFormat::Banner);
    sdk->FailLoad(AdUnitFormat::MRec);
    // Longer than the 64 s cap, so even the slowest retry would have shown up.
    Run(70);
    EXPECT_EQ(sdk->Count("load", AdUnitFormat::Banner), 1);
    EXPECT_EQ(sdk->Count("load", AdUnitFormat::MRec), 1);
}

TEST_F(LoadRetry, DisabledFormatsAreNeverCreatedOrLoaded) {
    engine.Frame(kDt);
    for (AdUnitFormat f :
         {AdUnitFormat::Banner, AdUnitFormat::MRec, AdUnitFormat::RewardedInterstitial}) {
        EXPECT_EQ(sdk->Count("load", f), 0);
        EXPECT_EQ(sdk->Count("create", f), 0);
    }
    // The request goes out although no banner was created, and its ad unit is then empty.
    ads->ShowBanner();
    ASSERT_FALSE(sdk->calls.empty());
    EXPECT_EQ(sdk->calls.back().what, "showView");
    EXPECT_EQ(sdk->calls.back().adUnit, "");
}

}  // namespace
}  // namespace tf::test
