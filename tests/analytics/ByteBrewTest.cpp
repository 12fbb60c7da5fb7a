/*
 * Plays launches of the game with the revenue channel and checks which custom events and ad
 * revenue reach the recorder, and when. A launch is a new engine over the same preference store
 * and the same recorders, so what one launch saves decides what the next one reports. Since the
 * record carries over too, the tests clear it between launches.
 */
#include <string>
#include <vector>

#include "AnalyticsFixture.h"
#include "ads_sdk/AdInfo.h"
#include "analytics/ByteBrewCustomEvents.h"
#include "analytics/InitializeByteBrew.h"
#include "core/Settings.h"
#include "game_flow/PrefKeys.h"

using namespace tf;
using namespace tf::test;

namespace {

class RevenueChannel : public AnalyticsFixture {
protected:
    // A launch: the first scene with the channel and its initialiser, run
    // for `frames` frames of 0.05 s of real time.
    void Launch(int frames, float timeScale = 1) {
        // Only the engine is replaced: the preferences stay open, which is what makes a second
        // call a later launch and not a first one.
        engine = std::make_unique<Engine>();
        // Set on each launch, so a paused launch doesn't leave the next one paused.
        Time::timeScale = timeScale;
        GameObject* go = GameObject::Create("Analytics");
        go->AddComponent<ByteBrewCustomEvents>();
        go->AddComponent<InitializeByteBrew>();
        Frames(frames);
    }
};

}  // namespace

TEST_F(RevenueChannel, FirstLaunchIsReportedOnceBeforeTheSessionStart) {
    // The initialiser runs in the first frame; a quarter second follows.
    Launch(5);
    EXPECT_TRUE(calls.custom.empty());
    const std::string gameId = Settings::GetString("revenueAnalytics.linux.gameId");
    const std::string sdkKey = Settings::GetString("revenueAnalytics.linux.sdkKey");
    EXPECT_FALSE(gameId.empty() || sdkKey.empty());
    EXPECT_EQ(calls.initialized, gameId + "/" + sdkKey);
    // Five frames made 0.25 s and nothing had been sent; the sixth takes the time past the delay,
    // and both events arrive together.
    Frames(1);
    EXPECT_EQ(calls.custom, (std::vector<std::string>{"launch_first_time", "session_start"}));
    EXPECT_EQ(PlayerPrefs::GetString(ByteBrewCustomEvents::FirstSessionKey), "true");

    calls.custom.clear();
    Launch(20);
    EXPECT_EQ(calls.custom, std::vector<std::string>{"session_start"});

    calls.custom.clear();
    // With the saved flag gone, the next launch counts as a first one again. The value was read
    // through ByteBrewCustomEvents and is deleted through PrefKeys, so this also shows that both
    // constants mean the same key.
    PlayerPrefs::DeleteKey(PrefKeys::FirstSessionKeyByteBrew);
    Launch(20);
    EXPECT_EQ(calls.custom, (std::vector<std::string>{"launch_first_time", "session_start"}));
}

TEST_F(RevenueChannel, SessionStartArrivesWhileTheGameIsPaused) {
    // The same six frames as in a running game, but with a time scale of 0: a delay counted in
    // scaled time would not end.
    Launch(6, 0);
    EXPECT_EQ(calls.custom, (std::vector<std::string>{"launch_first_time", "session_start"}));
}

TEST_F(RevenueChannel, QuittingEndsTheSession) {
    Launch(10);
    calls.custom.clear();
    engine->Quit();
    EXPECT_EQ(calls.custom, std::vector<std::string>{"session_end"});
}

TEST_F(RevenueChannel, PaidImpressionIsTrackedAndLogged) {
    Launch(1);
    AdInfo mrec;
    mrec.format = AdUnitFormat::MRec;
    mrec.networkName = "LocalNetwork";
    mrec.placement = "MainMenu";
    mrec.revenue = 0.0015;
    LogCapture cap;
    // The ad type comes from the argument, not from mrec.format, so an MRec impression is recorded
    // as Banner, whose value is 2. The placement becomes the ad unit.
    ByteBrewCustomEvents::Instance->ByteBrewRevenueReport_Max(mrec, AnalyticsAdType::Banner);
    ASSERT_EQ(calls.ads.size(), 1u);
    EXPECT_EQ(static_cast<int>(calls.ads[0].type), 2);
    EXPECT_EQ(calls.ads[0].provider, "LocalNetwork");
    EXPECT_EQ(calls.ads[0].unit, "MainMenu");
    EXPECT_DOUBLE_EQ(calls.ads[0].revenue, 0.0015);
    EXPECT_TRUE(cap.Contains("Banner"));
    EXPECT_TRUE(cap.Contains("LocalNetwork"));
    EXPECT_TRUE(cap.Contains("===> AdPlacement  MainMenu       ===> AdRevenue  0.0015"));
}
