/*
 * Checks how a reward from the SDK reaches the callback given with the request for a video. The
 * adapter holds one pending callback; a reward is noticed in a frame, and a quarter of a second of
 * real time later the callback pending at that moment is called with true and cleared. Tests drive
 * this by asking for a video, playing the reward and running short frames.
 */
#include <thread>

#include "AdsFixture.h"

namespace tf::test {
namespace {

class Rewards : public AdsFixture {
protected:
    // Short enough to look on both sides of the 0.25 s delay, which a single frame of kDt would
    // step over.
    static constexpr float kRealDt = 0.05f;
    void SetUp() override { engine.Frame(kDt); }
};

TEST_F(Rewards, OnlyTheLastRequestBeforeTheRewardIsAnswered) {
    std::vector<bool> first, second;
    ads->ShowRewardedVideoAd(Recorder(first), "GamePlay_Rewarded");
    ads->ShowRewardedVideoAd(Recorder(second), "GamePlay_Rewarded");
    EXPECT_EQ(sdk->Count("show", AdUnitFormat::Rewarded), 2);
    sdk->Reward();
    Run(1, kRealDt);
    EXPECT_TRUE(first.empty());
    EXPECT_EQ(second, std::vector<bool>{true});
}

TEST_F(Rewards, ARewardDuringPauseArrivesAQuarterSecondOfRealTimeLater) {
    std::vector<bool> answers;
    ads->ShowRewardedVideoAd(Recorder(answers), "p");
    Time::timeScale = 0;
    sdk->Reward();
    engine.Frame(kRealDt);  // sees the reward
    Run(0.2f, kRealDt);
    EXPECT_TRUE(answers.empty());
    // After the frame that sees the reward, 0.2 s is too early, and 0.3 s in total is past the
    // delay. The game clock stands still throughout.
    Run(0.1f, kRealDt);
    EXPECT_EQ(answers, std::vector<bool>{true});
}

TEST_F(Rewards, ARequestWithinTheHandOverBecomesTheOneAnsweredThenIsCleared) {
    std::vector<bool> earlier, later;
    ads->ShowRewardedVideoAd(Recorder(earlier), "p");
    sdk->Reward();
    engine.Frame(kRealDt);
    // The callback is looked up when the delay ends, not when the reward is seen, so this request
    // takes the earlier one's place.
    ads->ShowRewardedVideoAd(Recorder(later), "p");
    Run(0.5f, kRealDt);
    EXPECT_TRUE(earlier.empty());
    EXPECT_EQ(later, std::vector<bool>{true});
    EXPECT_FALSE(network->actionToCallOnRewardedAdReceivedReward);

    // Nothing is pending any more: a further reward answers no one.
    sdk->Reward();
    Run(0.5f, kRealDt);
    EXPECT_EQ(later.size(), 1u);
}

TEST_F(Rewards, AVideoClosedEarlyPaysNothingAndLoadsAtOnce) {
    std::vector<bool> answers;
    // Start-up has already loaded a video, so the new load is counted from here.
    int loads = sdk->Count("load", AdUnitFormat::Rewarded);
    ads->ShowRewardedVideoAd(Recorder(answers), "p");
    sdk->Hidden(AdUnitFormat::Rewarded);
    engine.Frame(kRealDt);
    EXPECT_EQ(sdk->Count("load", AdUnitFormat::Rewarded), loads + 1);
    Run(2, kRealDt);
    EXPECT_TRUE(answers.empty());
    // The callback stays pending for a reward that may still come.
    EXPECT_TRUE(network->actionToCallOnRewardedAdReceivedReward);
}

TEST_F(Rewards, TheRewardIsLoggedThenGranted) {
    LogCapture cap;
    std::vector<bool> answers;
    ads->ShowRewardedVideoAd(Recorder(answers), "p");
    sdk->Reward();
    // This line is written within the SDK's notification, before a frame has run.
    EXPECT_TRUE(cap.Contains("===> Rewarded ad received reward"));
    Run(0.5f, kRealDt);
    EXPECT_TRUE(cap.Contains("===>            Reward Granted"));
}

TEST_F(Rewards, ARewardFromAnotherThreadIsHandedOverOnTheMainThread) {
    std::vector<bool> answers;
    std::thread::id calledOn;
    ads->ShowRewardedVideoAd(
        [&](bool v) {
            answers.push_back(v);
            calledOn = std::this_thread::get_id();
        },
        "p");
    // Joining first means the notification is complete, so the empty list shows that the other
    // thread did not call the callback itself.
    std::thread([this] { sdk->Reward(); }).join();
    EXPECT_TRUE(answers.empty());
    Run(0.5f, kRealDt);
    EXPECT_EQ(answers, std::vector<bool>{true});
    EXPECT_TRUE(calledOn == std::this_thread::get_id());
}

}  // namespace
}  // namespace tf::test
