/*
 * Checks the local ad network by itself, without the ad service or adapter on top. Handlers note
 * each notification in a shared record, while the tests load and show ads, run frames and click
 * the close button of the ad's screen. Load answers come from a worker thread during a frame, so
 * the record is locked; showing and closing notify at once. Load delays and the countdown follow
 * frame time even when timeScale is 0.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "ads_sdk/LocalAdNetwork.h"
#include "ads_sdk/LocalAdScreen.h"
#include "core/Core.h"
#include "ui/Text.h"
#include "ui/Ui.h"

namespace tf {
namespace {

// Collects the network's notifications, from whichever thread they come.
struct Heard {
    std::mutex mutex;
    std::vector<std::string> events;
    std::vector<AdErrorCode> errors;
    std::vector<double> revenues;
    // Written before Add takes the lock, so a test that has seen "loaded" through Count also sees
    // this value.
    bool offMainThread = false;

    void Add(std::string e) {
        std::lock_guard lock(mutex);
        events.push_back(std::move(e));
    }
    int Count(const std::string& e) {
        std::lock_guard lock(mutex);
        return static_cast<int>(std::count(events.begin(), events.end(), e));
    }
};

// The handlers keep a reference to heard, which must outlive the network they are given to.
AdFormatHandlers Listen(Heard& heard, std::thread::id mainThread) {
    AdFormatHandlers h;
    h.onLoaded = [&heard, mainThread](const std::string&, const AdInfo&) {
        heard.offMainThread = std::this_thread::get_id() != mainThread;
        heard.Add("loaded");
    };
    h.onLoadFailed = [&heard](const std::string&, const AdErrorInfo& e) {
        {
            // The lock ends with this block. Add locks the same mutex, and std::mutex is not
            // recursive, so holding it longer would deadlock.
            std::lock_guard lock(heard.mutex);
            heard.errors.push_back(e.code);
        }
        heard.Add("loadFailed");
    };
    h.onDisplayFailed = [&heard](const std::string&, const AdErrorInfo& e, const AdInfo&) {
        {
            std::lock_guard lock(heard.mutex);
            heard.errors.push_back(e.code);
        }
        heard.Add("displayFailed");
    };
    h.onDisplayed = [&heard](const std::string&, const AdInfo&) { heard.Add("displayed"); };
    h.onClicked = [&heard](const std::string&, const AdInfo&) { heard.Add("clicked"); };
    h.onHidden = [&heard](const std::string&, const AdInfo&) { heard.Add("hidden"); };
    h.onRewardReceived = [&heard](const std::string&, const AdReward&, const AdInfo&) {
        heard.Add("reward");
    };
    h.onRevenuePaid = [&heard](const std::string&, const AdInfo& info) {
        {
            std::lock_guard lock(heard.mutex);
            heard.revenues.push_back(info.revenue);
        }
        heard.Add("revenue");
    };
    return h;
}

class LocalAds : public ::testing::Test {
protected:
    static constexpr float kDt = 0.1f;

    // The options take the delay first, the reverse of this constructor. Their third value is the
    // length of the ad, one second here.
    explicit LocalAds(double failureRate = 0, double loadDelay = 0)
        : network(LocalAdNetworkOptions{loadDelay, failureRate, 1.0f, 7}) {}

    void Listen(AdUnitFormat format) {
        // The qualifier is needed because this method hides the free function of the same name.
        network.SetHandlers(format, tf::Listen(heard, std::this_thread::get_id()));
    }
    // Expects exactly one "loaded" in the record, so events must be cleared before a second use in
    // one test.
    void LoadReady(AdUnitFormat format) {
        Listen(format);
        network.LoadAd(format, "unit");
        engine.Frame(kDt);
        ASSERT_EQ(heard.Count("loaded"), 1);
        ASSERT_TRUE(network.IsAdReady(format, "unit"));
    }
    void Run(float seconds) {
        // The small margin absorbs float rounding. Nine steps of 0.1 may add up to slightly less
        // than 0.9, and a tenth frame would then reach a delay of one second.
        for (float t = 0; t < seconds - 1e-4f; t += kDt) {
            engine.Frame(kDt);
        }
    }

    Engine engine;
    Heard heard;
    // Declared last and so destroyed first, while the record its handlers write to still exists.
    LocalAdNetwork network;
};

TEST_F(LocalAds, LoadsAnswerFromTheWorkerThread) {
    Listen(AdUnitFormat::Interstitial);
    EXPECT_FALSE(network.IsAdReady(AdUnitFormat::Interstitial, "unit"));
    network.LoadAd(AdUnitFormat::Interstitial, "unit");
    engine.Frame(kDt);
    ASSERT_EQ(heard.Count("loaded"), 1);
    EXPECT_TRUE(heard.offMainThread);
    EXPECT_TRUE(network.IsAdReady(AdUnitFormat::Interstitial, "unit"));
}

class FailingLocalAds : public LocalAds {
protected:
    // A failure rate of 1 makes each load fail.
    FailingLocalAds() : LocalAds(1.0) {}
};

TEST_F(FailingLocalAds, FailedLoadsNameTheirErrorCode) {
    Listen(AdUnitFormat::Rewarded);
    network.LoadAd(AdUnitFormat::Rewarded, "unit");
    engine.Frame(kDt);
    ASSERT_EQ(heard.Count("loadFailed"), 1);
    EXPECT_FALSE(network.IsAdReady(AdUnitFormat::Rewarded, "unit"));
    ASSERT_EQ(heard.errors.size(), 1u);
    // The code may differ from load to load, so the test only asks that it has a specific name.
    EXPECT_NE(AdErrorCodeName(heard.errors[0]), "Unspecified");
}

TEST_F(LocalAds, ShowingWithoutALoadedAdFailsToDisplay) {
    Listen(AdUnitFormat::Interstitial);
    network.ShowAd(AdUnitFormat::Interstitial, "unit");
    // No frame is needed, as the refusal arrives inside ShowAd.
    ASSERT_EQ(heard.Count("displayFailed"), 1);
    EXPECT_EQ(heard.errors.back(), AdErrorCode::FullscreenAdNotReady);
    EXPECT_EQ(network.CurrentScreen(), nullptr);
}

TEST_F(LocalAds, AShownAdCoversTheScreenIsPaidAndClosesWithItsButton) {
    LoadReady(AdUnitFormat::Interstitial);
    network.ShowAd(AdUnitFormat::Interstitial, "unit");
    LocalAdScreen* screen = network.CurrentScreen();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(heard.Count("displayed"), 1);
    ASSERT_EQ(heard.revenues.size(), 1u);
    EXPECT_GT(heard.revenues[0], 0);
    EXPECT_LT(heard.revenues[0], 0.01);
    // Showing uses up the loaded ad, so another one has to be loaded before the next show.
    EXPECT_FALSE(network.IsAdReady(AdUnitFormat::Interstitial, "unit"));

    engine.Frame(kDt);
    auto* format = GameObject::Find("AdScreen/Format");
    ASSERT_NE(format, nullptr);
    EXPECT_EQ(format->GetComponent<Text>()->text, "Interstitial ad");
    // After one frame of 0.1 s the one-second countdown still reads 1.
    EXPECT_EQ(GameObject::Find("AdScreen/Countdown")->GetComponent<Text>()->text, "1");

    // A second show while this one is up is refused.
    network.ShowAd(AdUnitFormat::Interstitial, "unit");
    // The loaded ad is already used up as well, so this code shows that the open screen is checked
    // before readiness.
    EXPECT_EQ(heard.errors.back(), AdErrorCode::FullscreenAdAlreadyShowing);

    EXPECT_TRUE(Ui::Click("AdScreen/CloseButton"));
    // The click reports the closing at once, while the screen object is gone only after the next
    // frame.
    EXPECT_EQ(heard.Count("hidden"), 1);
    engine.Frame(kDt);
    EXPECT_EQ(GameObject::Find("AdScreen"), nullptr);
    EXPECT_EQ(network.CurrentScreen(), nullptr);
}

TEST_F(LocalAds, ARewardedVideoPaysOnlyWhenItsCountdownEnded) {
    struct Case {
        const char* name;
        float watched;
        int rewards;
    };
    // The countdown lasts 1 s: 0.5 s leaves it unfinished, and 1.2 s runs past its end.
    for (const Case& c : {Case{"closed early", 0.5f, 0}, Case{"watched to the end", 1.2f, 1}}) {
        SCOPED_TRACE(c.name);
        heard.events.clear();
        LoadReady(AdUnitFormat::Rewarded);
        network.ShowAd(AdUnitFormat::Rewarded, "unit");
        Time::timeScale = 0;  // the countdown runs on real time
        Run(c.watched);
        EXPECT_EQ(heard.Count("reward"), c.rewards);
        ASSERT_TRUE(Ui::Click("AdScreen/CloseButton"));
        engine.Frame(kDt);
        // The reward was due at the end of the countdown; closing neither adds one nor takes it
        // back.
        EXPECT_EQ(heard.Count("reward"), c.rewards);
        EXPECT_EQ(heard.Count("hidden"), 1);
        // The next case would otherwise begin with the game still stopped.
        Time::timeScale = 1;
    }
}

TEST_F(LocalAds, AnInterstitialWatchedToItsEndPaysNoReward) {
    LoadReady(AdUnitFormat::Interstitial);
    network.ShowAd(AdUnitFormat::Interstitial, "unit");
    Run(1.5f);
    // The countdown did end, so it is the format that decides whether a reward is paid.
    EXPECT_TRUE(network.CurrentScreen()->finished);
    EXPECT_EQ(heard.Count("reward"), 0);
}

TEST_F(LocalAds, BannersShowOnlyOnceCreatedAndArePaidPerShow) {
    Listen(AdUnitFormat::Banner);
    network.ShowAdView(AdUnitFormat::Banner, "");
    EXPECT_FALSE(network.IsAdViewShown(AdUnitFormat::Banner, ""));

    network.CreateAdView(AdUnitFormat::Banner, "unit", AdViewPosition::TopRight);
    network.ShowAdView(AdUnitFormat::Banner, "unit");
    EXPECT_TRUE(network.IsAdViewShown(AdUnitFormat::Banner, "unit"));
    // One payment in total: the earlier show of a view that was not created earned nothing.
    EXPECT_EQ(heard.Count("revenue"), 1);
    network.HideAdView(AdUnitFormat::Banner, "unit");
    EXPECT_FALSE(network.IsAdViewShown(AdUnitFormat::Banner, "unit"));
}

TEST_F(LocalAds, ReplacedHandlersAreNotCalledAgain) {
    Listen(AdUnitFormat::Interstitial);
    network.SetHandlers(AdUnitFormat::Interstitial, {});
    network.LoadAd(AdUnitFormat::Interstitial, "unit");
    engine.Frame(kDt);
    // The load was still answered and is no longer pending; empty handlers are skipped.
    EXPECT_EQ(network.PendingLoads(), 0);
    EXPECT_EQ(heard.Count("loaded"), 0);
}

class SlowLocalAds : public LocalAds {
protected:
    // No failures, and a load delay of one second.
    SlowLocalAds() : LocalAds(0, 1.0) {}
};

// The delay is frame time, so a run that goes faster than the clock on the
// wall (headless) sees the same answers at the same frames.
TEST_F(SlowLocalAds, LoadsAnswerAfterTheirDelayOfFrameTime) {
    Listen(AdUnitFormat::Interstitial);
    network.LoadAd(AdUnitFormat::Interstitial, "unit");
    network.LoadAd(AdUnitFormat::Interstitial, "unit");  // already loading: one answer
    Time::timeScale = 0;                                 // real frame time still passes
    Run(0.9f);
    EXPECT_EQ(heard.Count("loaded"), 0);
    // Brings the total to 1.1 s, just past the delay of 1 s.
    Run(0.2f);
    EXPECT_EQ(heard.Count("loaded"), 1);
    // Waits out another full delay, in which a second answer would have come had the repeated load
    // been queued.
    Run(2);
    EXPECT_EQ(heard.Count("loaded"), 1);
}

}  // namespace
}  // namespace tf
