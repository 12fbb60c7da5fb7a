#include <gtest/gtest.h>

#include "ads/AdsManager.h"
#include "ads/MaxAdNetwork.h"
#include "ads_sdk/AdMediationSdk.h"
#include "ads_sdk/LocalAdNetwork.h"
#include "core/Core.h"
#include "ui/Ui.h"

namespace tf::test {
namespace {

// The ad service over the platform's local ad network, played as a player
// would: the rewarded video's screen is waited out or closed early.
class LocalNetworkFlow : public ::testing::Test {
protected:
    static constexpr float kDt = 0.1f;

    LocalNetworkFlow() {
        AdMediationSdk::Install(
            std::make_unique<LocalAdNetwork>(LocalAdNetworkOptions{0, 0, 1.0f, 3}));
        GameObject* go = GameObject::Create("Ads");
        network = go->AddComponent<MaxAdNetwork>();
        ads = go->AddComponent<AdsManager>();
        ads->maxAdNetwork = network;
    }
    ~LocalNetworkFlow() override { AdMediationSdk::Reset(); }

    // The network answers a load at the start of the next frame.
    bool UntilRewardedLoaded() {
        for (int i = 0; i < 3 && !ads->IsRewardedLoaded(); ++i) {
            engine.Frame(kDt);
        }
        return ads->IsRewardedLoaded();
    }
    void Run(float seconds) {
        for (float t = 0; t < seconds - 1e-4f; t += kDt) {
            engine.Frame(kDt);
        }
    }

    Engine engine;
    MaxAdNetwork* network = nullptr;
    AdsManager* ads = nullptr;
};

TEST_F(LocalNetworkFlow, AVideoWatchedToItsEndPaysOnceAndOneClosedEarlyNever) {
    struct Case {
        const char* name;
        float watched;
        int answers;
    };
    for (const Case& c : {Case{"closed early", 0.3f, 0}, Case{"watched", 1.5f, 1}}) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(UntilRewardedLoaded());
        int answers = 0;
        ads->ShowRewardedVideoAd(
            [&](bool v) {
                EXPECT_TRUE(v);
                ++answers;
            },
            "MainMenu_GetRewardedCoins");
        ASSERT_NE(GameObject::Find("AdScreen"), nullptr);
        Run(c.watched);
        ASSERT_TRUE(Ui::Click("AdScreen/CloseButton"));
        Run(0.5f);
        EXPECT_EQ(answers, c.answers);
        EXPECT_EQ(GameObject::Find("AdScreen"), nullptr);
    }
}

}  // namespace
}  // namespace tf::test
