/*
 * Drives the loading screens through simulated frames of 1/60 s and checks when each one hands
 * over to the next scene. The boot tests load kBoot with a chosen fill speed, where the stored
 * policy decides between the consent panel and the loading bar. The later tests load scenes of
 * their own for the pre-menu and gameplay bars. Timing is checked from both sides: shortly before
 * the switch the old scene must still be active.
 */
#include <gtest/gtest.h>

#include "game_flow/FrontEndFixture.h"
#include "game_flow/PrefKeys.h"
#include "game_flow/screens/privacy.h"
#include "ui/Image.h"

using namespace tf;
using namespace tf::test;

namespace {

// Consent panel, boot loading object with its bar.
constexpr const char* kBoot = R"({"objects": [
  {"name": "Consent", "active": false},
  {"name": "Loading", "active": false, "components": [
    {"type": "loadingStart", "fillSpeed": %SPEED%, "loadingBar": {"ref": "Loading/Bar"},
     "fillBar": {"ref": "Loading/Bar", "component": "Image"}}],
   "children": [{"name": "Bar", "components": [{"type": "RectTransform"},
     {"type": "Image", "fillAmount": 0}]}]},
  {"name": "Privacy", "components": [{"type": "privacy", "priv_Policy": {"ref": "Consent"},
                                       "loading": {"ref": "Loading"}}]}
]})";

// Replaces the seven characters of %SPEED% with a decimal number, for example 0.5 as 0.500000, so
// the text becomes valid JSON.
std::string Boot(float speed) {
    std::string s = kBoot;
    s.replace(s.find("%SPEED%"), 7, std::to_string(speed));
    return s;
}

using BootTest = FrontEndTest;

TEST_F(BootTest, ConsentShowsOnlyWhilePolicyIsNegative) {
    struct Case {
        std::optional<int> policy;
        bool consent;
    };
    for (Case c : {Case{std::nullopt, true}, Case{-1, true}, Case{-7, true}, Case{0, false},
                   Case{1, false}}) {
        // 999 only labels the case without a stored policy in failure messages.
        SCOPED_TRACE(c.policy.value_or(999));
        // Without this the policy stored by the previous case would still be there in the next
        // one.
        PlayerPrefs::DeleteAll();
        if (c.policy) {
            PlayerPrefs::SetInt(PrefKeys::Policy, *c.policy);
        }
        // Speed 0 keeps the boot bar from leaving the scene while the two panels are compared.
        ASSERT_EQ(Load(Boot(0)), "");
        engine.Frame(1 / 60.f);
        EXPECT_EQ(Active("Consent"), c.consent);
        EXPECT_EQ(Active("Loading"), !c.consent);
    }
}

TEST_F(BootTest, AgreeingStoresConsentAndStartsTheBootBar) {
    ASSERT_EQ(Load(Boot(0.5f)), "");
    // Longer than the 2 s the bar needs at speed 0.5, so a bar that had started without consent
    // would already have left.
    Seconds(3);
    EXPECT_EQ(Scene(), "Inline");  // waits for consent
    engine.FindByPath("Privacy")->GetComponent<privacy>()->Agree();
    EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::Policy, -1), 1);
    // 1.9 s brings the bar to 0.95; the further 0.2 s passes the 2 s at which it is full.
    Seconds(1.9f);
    EXPECT_EQ(Scene(), "Inline");
    Seconds(0.2f);
    EXPECT_EQ(Scene(), "PreMenu");  // build index 1
}

TEST_F(BootTest, ABootBarWithoutSpeedNeverLeaves) {
    // Consent is given in advance, so only the zero speed can hold the scene back.
    PlayerPrefs::SetInt(PrefKeys::Policy, 1);
    ASSERT_EQ(Load(Boot(0)), "");
    Seconds(20);
    EXPECT_EQ(Scene(), "Inline");
}

TEST_F(BootTest, PreMenuBarAsksForTheMenuUntilItLoadsOnce) {
    ASSERT_EQ(Load(R"({"objects": [{"name": "Pre", "components": [
        {"type": "RectTransform"}, {"type": "Image"},
        {"type": "BeforeLoading", "FillSpeed": 0.45, "Tips": ["a", "b"],
         "LoadingBar": {"ref": "Pre", "component": "Image"}}]}]})"),
              "");
    LogCapture log;
    // At 0.45 a second this is about 0.88, and 0.1 s later about 0.92, so the switch comes before
    // the bar could reach 1.
    Seconds(1.95f);
    EXPECT_EQ(Scene(), "Inline");
    Seconds(0.1f);
    EXPECT_EQ(Scene(), "MainMenu");
    // Keeps running after the switch, so a repeated request would show as a second load in the
    // log.
    Seconds(1);
    EXPECT_EQ(log.Count("scene: loaded MainMenu"), 1u);
}

TEST_F(BootTest, GameplayLoadingTakesAboutTenSecondsHoweverFastTheLoad) {
    // The fixture lists "Loading" in the build order but writes no file for it, so the test
    // supplies one.
    Write("scenes/Loading.json", R"({"objects": [{"name": "Bar", "components": [
        {"type": "RectTransform"}, {"type": "Image"},
        {"type": "loading", "imgLoadingFill": {"ref": "Bar", "component": "Image"}}]}]})");
    SceneManager::LoadScene("Loading");
    engine.Frame(1 / 60.f);
    ASSERT_EQ(Scene(), "Loading");
    auto* bar = engine.FindByPath("Bar")->GetComponent<Image>();
    Seconds(9.8f);
    EXPECT_EQ(Scene(), "Loading");
    EXPECT_LT(bar->fillAmount(), 0.99f);
    // The bar is full at 9.9 s; the switch follows as soon as the file is read.
    for (int frame = 0; frame < 100000 && Scene() == "Loading"; ++frame) {
        // Simulated frames can pass faster than the file is read, so the loop waits for the scene
        // itself; the frame count only stops a switch that never comes.
        engine.Frame(1 / 60.f);
    }
    EXPECT_EQ(Scene(), "Game");  // the scene after "Loading" in the build list
}

}  // namespace
