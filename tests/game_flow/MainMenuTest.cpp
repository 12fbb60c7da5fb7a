/*
 * Runs the main menu and the daily reward panel from small inline scenes and checks which panels
 * they show and what they store. Tests call the handlers that buttons would call, then read the
 * result from three places: PlayerPrefs, the active state of objects, and the text or sprite on a
 * component. Preferences live in the fixture's database and outlast a scene, so opening the menu
 * again within a test acts as a second visit. Handlers whose effect needs an update or a scene
 * change are followed by a frame.
 */
#include <gtest/gtest.h>

#include "audio/AudioListener.h"
#include "game_flow/FrontEndFixture.h"
#include "game_flow/GlobalAccess.h"
#include "game_flow/PrefKeys.h"
#include "game_flow/screens/DailyRewardsInterface.h"
#include "game_flow/screens/MainMenu.h"
#include "ui/Image.h"
#include "ui/Sprite.h"
#include "ui/Text.h"

using namespace tf;
using namespace tf::test;

namespace {

// The starting states matter: "Shop" begins active and "Language" inactive, so the opening test
// proves that the menu itself switches both.
constexpr const char* kMenu = R"({"objects": [
  {"name": "Menu", "components": [
    {"type": "MainMenu", "MainPanel": {"ref": "MainPanel"}, "languagePnl": {"ref": "Language"},
     "NamePnl": {"ref": "NamePnl"}, "ChoosePlayerPnl": {"ref": "Players"},
     "chooseGame": {"ref": "Maps"}, "Exit": {"ref": "Exit"}, "Rate": {"ref": "Rate"},
     "PlayerName": {"ref": "NamePnl/Field", "component": "InputField"},
     "PlayerNameInApp": {"ref": "Shop/Name", "component": "Text"},
     "ScoreText": {"ref": "Coins", "component": "Text"},
     "volumeBtn": {"ref": "Sound", "component": "Image"}, "volImg": ["on", "off"]},
    {"type": "gameStartPoint", "MainMenu": {"ref": "MainPanel"}, "InApp": {"ref": "Shop"}}]},
  {"name": "MainPanel"}, {"name": "Language", "active": false}, {"name": "Players", "active": false},
  {"name": "Maps", "active": false}, {"name": "Exit", "active": false}, {"name": "Rate"},
  {"name": "NamePnl", "active": false, "children": [{"name": "Field", "components": [
    {"type": "RectTransform"}, {"type": "InputField"}]}]},
  {"name": "Shop", "children": [{"name": "Name", "components": [{"type": "RectTransform"}, {"type": "Text"}]}]},
  {"name": "Coins", "components": [{"type": "RectTransform"}, {"type": "Text"}]},
  {"name": "Sound", "components": [{"type": "RectTransform"}, {"type": "Image"}]}
]})";

class MainMenuTest : public FrontEndTest {
protected:
    // The sprites are created before a scene is loaded, so the names in volImg have something to
    // refer to.
    MainMenuTest() {
        Sprite::Create("on", 4, 4);
        Sprite::Create("off", 4, 4);
    }
    // Loads the menu afresh and runs one frame before the tests look at it. The returned pointer
    // belongs to that scene, so it should not be used after another load.
    MainMenu* Open() {
        EXPECT_EQ(Load(kMenu), "");
        engine.Frame(1 / 60.f);
        return engine.FindByPath("Menu")->GetComponent<MainMenu>();
    }
    std::string SoundIcon() {
        Sprite* s = engine.FindByPath("Sound")->GetComponent<Image>()->sprite.Get();
        // A missing sprite gives an empty name, which matches neither "on" nor "off".
        return s ? s->name : "";
    }
};

TEST_F(MainMenuTest, OpensWithTheBalanceAndTheLanguagePanelOnlyOnce) {
    // Stored before the menu opens, because the test expects the text to show the balance from the
    // first frame.
    GlobalAccess::SetCurrentCoinAmount(730);
    Open();
    EXPECT_EQ(engine.FindByPath("Coins")->GetComponent<Text>()->text, "730");
    EXPECT_TRUE(Active("Language"));
    EXPECT_TRUE(Active("MainPanel"));
    EXPECT_FALSE(Active("Shop"));
    // The fallback -1 shows that 0 was really written by opening the menu and is not just an
    // absent key.
    EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::Demo, -1), 0);
    Open();  // the second visit
    EXPECT_FALSE(Active("Language"));
}

TEST_F(MainMenuTest, TheSoundIconFollowsTheStoredToggle) {
    MainMenu* menu = Open();
    EXPECT_EQ(SoundIcon(), "off");  // "Volume" absent reads 0
    // Starts from full volume so that the first toggle has a visible effect.
    AudioListener::SetVolume(1);
    menu->triggerAudio();
    engine.Frame(1 / 60.f);
    // The stored value runs opposite to the volume: 1 goes with volume 0 and the "on" sprite, 0
    // with volume 1 and "off".
    EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::Volume, -1), 1);
    EXPECT_EQ(AudioListener::volume(), 0);
    EXPECT_EQ(SoundIcon(), "on");
    menu->triggerAudio();
    engine.Frame(1 / 60.f);
    EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::Volume, -1), 0);
    EXPECT_EQ(AudioListener::volume(), 1);
    EXPECT_EQ(SoundIcon(), "off");
}

TEST_F(MainMenuTest, TheFirstNameLeadsToTheShopALaterOneOnlyClosesThePanel) {
    MainMenu* menu = Open();
    for (const char* name : {"Bruce", "Jaws"}) {
        SCOPED_TRACE(name);
        // Read before SaveName, which sets the flag to 1: true for "Bruce", false for "Jaws".
        const bool first = PlayerPrefs::GetInt(PrefKeys::Started) == 0;
        // The first pass ends with the shop shown and the main panel hidden. Both are put back so
        // that the second pass cannot inherit that result.
        engine.FindByPath("Shop")->SetActive(false);
        engine.FindByPath("MainPanel")->SetActive(true);
        menu->ChangeName();
        EXPECT_TRUE(Active("NamePnl"));
        engine.FindByPath("NamePnl/Field")->GetComponent<InputField>()->SetText(name);
        menu->SaveName();
        EXPECT_EQ(PlayerPrefs::GetString(PrefKeys::PlayerName), name);
        EXPECT_EQ(engine.FindByPath("Shop/Name")->GetComponent<Text>()->text, name);
        EXPECT_FALSE(Active("NamePnl"));
        EXPECT_EQ(Active("Shop"), first);
        EXPECT_EQ(Active("MainPanel"), !first);
        EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::Started), 1);
    }
}

TEST_F(MainMenuTest, TheDemoForcesCharacterAndSkinZero) {
    MainMenu* menu = Open();
    // Values other than zero are stored first, so the zeros checked below must have been written
    // by playDemo.
    PlayerPrefs::SetInt(PrefKeys::MenuCharacter, 2);
    PlayerPrefs::SetInt(PrefKeys::SetTexture, 3);
    // The demo goes on to "Loading", which is in the build order but has no file from the fixture.
    Write("scenes/Loading.json", R"({"objects": []})");
    menu->playDemo();
    engine.Frame(1 / 60.f);
    EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::Demo), 1);
    EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::MenuCharacter, -1), 0);
    EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::SetTexture, -1), 0);
    EXPECT_EQ(Scene(), "Loading");
}

TEST_F(MainMenuTest, ACoinVideoWithoutAnAdServicePaysNothing) {
    MainMenu* menu = Open();
    menu->WatchVideo();
    // Gives a delayed payment time to arrive before the balance is compared with the initial 500.
    Seconds(1);
    EXPECT_EQ(GlobalAccess::CurrentCoinAmount(), 500);
}

TEST_F(MainMenuTest, DialogsAndChoicesSwitchTheirPanels) {
    MainMenu* menu = Open();
    menu->play();
    EXPECT_FALSE(Active("MainPanel"));
    EXPECT_FALSE(Active("Rate"));
    EXPECT_TRUE(Active("Players"));
    menu->ChoosePlayer3();
    // Stored values count from zero, so the third player is 2.
    EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::MenuCharacter), 2);
    EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::CurrentPlayer, -1), -1);  // "Player" is not "PLAYER"
    EXPECT_FALSE(Active("Players"));
    EXPECT_TRUE(Active("Maps"));
    menu->ExitWindow();
    EXPECT_TRUE(Active("Exit"));
    menu->ExitNo();
    EXPECT_FALSE(Active("Exit"));
    // Answering no must bring back the main panel, which play hid at the start of this test.
    EXPECT_TRUE(Active("MainPanel"));
}

// The daily-reward panel's claim rule, over the real kit on a moved clock.
constexpr const char* kDaily = R"({"objects": [
  {"name": "Daily", "components": [{"type": "DailyRewardsInterface", "rewards": "week",
    "panelReward": {"ref": "Popup"}, "textItem": {"ref": "Popup/Text", "component": "Text"}}]},
  {"name": "Popup", "active": false, "children": [{"name": "Text", "components": [
    {"type": "RectTransform"}, {"type": "Text"}]}]}
]})";

TEST_F(MainMenuTest, DailyClaimsPayCoinsOnCoinDaysAndItemsOnItemDays) {
    // The item days carry amounts too, 999 for "Skins", so paying one out by mistake would change
    // the balance.
    Write("rewards/week.json", R"({"days": [
      {"label": "100 Coins", "amount": 100}, {"label": "Skins", "amount": 999},
      {"label": "200 Coins", "amount": 200}, {"label": "Hat", "amount": 5},
      {"label": "300 Coins", "amount": 300}, {"label": "Witch", "amount": 5},
      {"label": "Grand", "amount": 5}, {"label": "400 Coins", "amount": 400}]})");
    ASSERT_EQ(Load(kDaily), "");
    auto* panel = engine.FindByPath("Daily")->GetComponent<DailyRewardsInterface>();
    struct Day {
        int coins;  // balance after the claim
        const char* text;
        // Preference keys the claim must set to 1; empty on coin days, where the check loop then
        // does nothing.
        std::vector<const char*> items;
    };
    // Balances build on the initial 500: 600 after day 1, still 600 after the item day, 800 after
    // day 3, and 1500 at the end, which is 500 plus 100, 200, 300 and 400.
    const Day week[] = {
        {600, "100 Coins", {}},
        {600, "Skins", {"mermaid-1", "bilkini-1", "hair-1"}},
        {800, "200 Coins", {}},
        {800, "Hat", {"m_CowboyHat01"}},
        {1100, "300 Coins", {}},
        {1100, "Witch", {"mermaid-2", "bilkini-2", "hair-2", "m_WitchHat01"}},
        {1100,
         "Grand",
         {"mermaid-3", "bilkini-3", "hair-3", "m_CandleHat01", "m_SharkHat01", "Line21", "Line23"}},
        {1500, "400 Coins", {}},
    };
    // The days run in order on one panel, so each row depends on the claims before it.
    for (size_t d = 0; d < std::size(week); ++d) {
        SCOPED_TRACE(d + 1);
        panel->Claim();
        EXPECT_EQ(GlobalAccess::CurrentCoinAmount(), week[d].coins);
        EXPECT_TRUE(Active("Popup"));
        EXPECT_EQ(engine.FindByPath("Popup/Text")->GetComponent<Text>()->text, week[d].text);
        for (const char* item : week[d].items) {
            EXPECT_EQ(PlayerPrefs::GetInt(item), 1) << item;
        }
        // The popup is closed first, so a refused claim that still opened it would be seen.
        panel->ClosePrize();
        panel->Claim();  // before the wait is over: refused
        EXPECT_EQ(GlobalAccess::CurrentCoinAmount(), week[d].coins);
        EXPECT_FALSE(Active("Popup"));
        // Moves the panel's clock far enough for the next day's claim to be accepted.
        panel->AdvanceClock(24);
    }
    // An item day claimed again leaves its flags at 1 and pays nothing.
    panel->OnClaimPrize(2);
    // The argument counts from one: prize 2 is the "Skins" row, whose items include mermaid-1.
    EXPECT_EQ(PlayerPrefs::GetInt("mermaid-1"), 1);
    EXPECT_EQ(GlobalAccess::CurrentCoinAmount(), 1500);
}

TEST_F(MainMenuTest, AMalformedRewardTableStopsTheSceneNamingFileAndPath) {
    // "many" is text where a number belongs. Load returns an empty string on success, so the
    // message it returns here must name both the file and the place inside it, with days counted
    // from 0.
    Write("rewards/week.json", R"({"days": [{"label": "x", "amount": "many"}]})");
    const std::string error = Load(kDaily);
    EXPECT_NE(error.find("rewards/week.json"), std::string::npos) << error;
    EXPECT_NE(error.find("$.days[0].amount"), std::string::npos) << error;
}

}  // namespace
