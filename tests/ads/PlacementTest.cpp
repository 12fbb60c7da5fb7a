/*
 * Checks the components that tie ads to scene objects: a banner shown while its object is active,
 * interstitials on opening or on a button press, and a rewarded video behind a button. Tests open
 * and close a panel with SetActive and press it by invoking its click event, then count the
 * requests that reached the fake SDK. Some tests destroy the ad service first to see which paths
 * cope without it. Fields of a component are set while its panel is closed, because opening acts
 * on them.
 */
#include <functional>

#include "AdsFixture.h"
#include "ads/Interstitial.h"
#include "ads/ShowBanner.h"
#include "ads/ShowInterstitial.h"
#include "ads/ShowRewardedAd.h"
#include "ui/Button.h"

namespace tf::test {
namespace {

class Placement : public AdsFixture {
protected:
    // Gives the adapter its first frame, so start-up requests are already recorded when a test
    // begins.
    void SetUp() override { engine.Frame(kDt); }

    GameObject* Panel(const char* name) {
        GameObject* go = GameObject::Create(name);
        // Inactive from the start, so that adding a component does not count as an opening and its
        // flags can still be set.
        go->SetActive(false);
        go->AddComponent<Button>();
        return go;
    }
    void Press(GameObject* go) { go->GetComponent<Button>()->onClick.Invoke(); }
    int Interstitials() const { return sdk->Count("show", AdUnitFormat::Interstitial); }
};

TEST_F(Placement, ABannerObjectShowsAndHidesTheOneBanner) {
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B");
    a->AddComponent<ShowBanner>();
    b->AddComponent<ShowBanner>();
    EXPECT_EQ(sdk->Count("showView", AdUnitFormat::Banner), 2);
    a->SetActive(false);
    // B is still active here: the banner is hidden as soon as one of its objects closes, without
    // counting the others.
    EXPECT_EQ(sdk->Count("hideView", AdUnitFormat::Banner), 1);
    a->SetActive(true);
    EXPECT_EQ(sdk->Count("showView", AdUnitFormat::Banner), 3);
}

TEST_F(Placement, InterstitialsFireOncePerOpeningAndOncePerPress) {
    struct Case {
        const char* name;
        bool onEnable;
        int expected;  // after three openings, a fourth, and one press
    };
    // With the button only, four openings show nothing and the press shows one. With both, four
    // openings and one press make five. A listener left behind by an earlier opening would raise
    // the count of the press from one to four.
    for (const Case& c : {Case{"button only", false, 1}, Case{"both", true, 5}}) {
        SCOPED_TRACE(c.name);
        for (int kind = 0; kind < 2; ++kind) {
            // The record keeps growing through the rounds, so each round compares against its own
            // starting count.
            int before = Interstitials();
            GameObject* panel = Panel("Panel");
            if (kind == 0) {
                auto* i = panel->AddComponent<Interstitial>();
                i->onEnable = c.onEnable;
                i->onButton = true;
            } else {
                auto* i = panel->AddComponent<ShowInterstitial>();
                i->onEnable = c.onEnable;
                i->onButton = true;
            }
            for (int n = 0; n < 3; ++n) {
                panel->SetActive(true);
                panel->SetActive(false);
            }
            panel->SetActive(true);
            Press(panel);
            EXPECT_EQ(Interstitials() - before, c.expected)
                << (kind == 0 ? "Interstitial" : "ShowInterstitial");
            panel->SetActive(false);
            EXPECT_EQ(panel->GetComponent<Button>()->onClick.runtimeCount(), 0u)
                << "a closed panel leaves no listener on its button";
            Press(panel);  // a closed panel's button fires nothing
            EXPECT_EQ(Interstitials() - before, c.expected);
        }
    }
}

TEST_F(Placement, RewardedButtonRunsItsActionsFirstAndDropsThePendingCallback) {
    std::vector<bool> other;
    // Leaves a callback pending from another request, which the button press below has to
    // displace.
    ads->ShowRewardedVideoAd(Recorder(other), "Shop_BuyItem");
    GameObject* go = Panel("Watch");
    auto* r = go->AddComponent<ShowRewardedAd>();
    int actions = 0;
    int showsAtAction = -1;
    r->AfterRewardAd.AddListener([&] {
        ++actions;
        showsAtAction = sdk->Count("show", AdUnitFormat::Rewarded);
    });
    go->SetActive(true);
    Press(go);
    EXPECT_EQ(actions, 1);
    EXPECT_EQ(showsAtAction, 1);  // before this press's video was asked for
    EXPECT_EQ(sdk->Count("show", AdUnitFormat::Rewarded), 2);

    sdk->Reward();
    // Long enough for a reward to be handed over, so the empty list means the old callback was
    // dropped and not merely late.
    Run(1, 0.05f);
    EXPECT_TRUE(other.empty());
}

TEST_F(Placement, RewardedButtonWithoutTheServiceOnlyRunsItsActions) {
    Destroy(&ads->gameObject());
    // The frame completes the destruction. The fixture's ads and network sit on the destroyed
    // object and must not be used after it.
    engine.Frame(kDt);
    ASSERT_FALSE(AdsManager::Instance);
    GameObject* go = Panel("Watch");
    auto* r = go->AddComponent<ShowRewardedAd>();
    int actions = 0;
    r->AfterRewardAd.AddListener([&] { ++actions; });
    go->SetActive(true);
    Press(go);
    EXPECT_EQ(actions, 1);
    EXPECT_EQ(sdk->Count("show", AdUnitFormat::Rewarded), 0);
}

// Without the service, only Interstitial looks before showing on opening;
// ShowInterstitial's opening and both presses fail (the engine logs it).
TEST_F(Placement, WithoutTheServiceOnlyInterstitialsOpeningIsSilent) {
    Destroy(&ads->gameObject());
    engine.Frame(kDt);
    struct Case {
        const char* name;
        std::function<void(GameObject*)> add;
        bool openingFails;
    };
    const Case cases[] = {
        {"Interstitial",
         [](GameObject* go) {
             auto* c = go->AddComponent<Interstitial>();
             c->onEnable = c->onButton = true;
         },
         false},
        {"ShowInterstitial",
         [](GameObject* go) {
             auto* c = go->AddComponent<ShowInterstitial>();
             c->onEnable = c->onButton = true;
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* panel = Panel(c.name);
        c.add(panel);
        {
            // The opening gets a capture of its own, so its message cannot satisfy the check on
            // the press below.
            LogCapture cap;
            panel->SetActive(true);
            EXPECT_EQ(cap.Contains("null reference"), c.openingFails);
        }
        LogCapture cap;
        Press(panel);
        EXPECT_TRUE(cap.Contains("null reference"));
        // The failure comes before a show reaches the SDK.
        EXPECT_EQ(Interstitials(), 0);
    }
}

}  // namespace
}  // namespace tf::test
