/*
 * Follows experience from gainEXP through level-ups, stored stats, popups and the player's
 * display. SetUp wires a status to a GamePlay that holds the popup template and runs one frame so
 * the status can find it. A test then grants experience and checks either the immediate numbers
 * or, through Watch, what appears over time. With a template, a level-up reaches the display only
 * after its popups; without one it does so at once.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "StatusFixture.h"
#include "game_flow/PrefKeys.h"
#include "missions/GamePlay.h"
#include "missions/QuestManager.h"
#include "player/DamagePopupC.h"
#include "player/GainEXPC.h"
#include "player/HealthBarCanvasC.h"
#include "ui/Text.h"

using namespace tf;

namespace {

class ExperienceTest : public test::StatusFixture {
protected:
    struct Shown {
        std::string text;
        float at;
        Color color;
    };

    StatusC* shark = nullptr;
    HealthBarCanvasC* hud = nullptr;
    GamePlay* gameplay = nullptr;
    std::vector<Shown> shown;
    // Keyed by instance ID, so a popup that lives for many frames is noted once and no pointer to
    // a destroyed one is kept.
    std::map<uint64_t, bool> seen_;
    float clock_ = 0;

    void SetUp() override {
        StatusFixture::SetUp();
        GameObject* popup = engine.CreateTemplate("Popup");
        popup->AddComponent<DamagePopupC>();
        gameplay = GameObject::Create("SharkTrigger")->AddComponent<GamePlay>();
        gameplay->PopUpsPrefab = &popup->transform();
        // The mission controller hands the status its popup template; it
        // never wakes here.
        GameObject* controller = GameObject::Create("Controller");
        controller->SetActive(false);
        MissionHub::ins = controller->AddComponent<QuestManager>();

        shark = MakeStatus("Shark", "Player", 100);
        hud = shark->gameObject().AddComponent<HealthBarCanvasC>();
        hud->expText = GameObject::Create("ExpText")->AddComponent<Text>();
        hud->LevelNo = GameObject::Create("LevelNo")->AddComponent<Text>();
        engine.Frame(0.05f);  // the status finds the gameplay wiring
    }

    // Notes every popup when it first appears, with the time since the call.
    void Watch(float seconds) {
        Collect();
        // The small margin keeps rounding in the summed 0.05 steps from adding a frame: Watch(5)
        // is meant to run 100.
        for (float t = 0; t < seconds - 1e-4f; t += 0.05f) {
            engine.Frame(0.05f);
            clock_ += 0.05f;
            Collect();
        }
    }
    void Collect() {
        for (DamagePopupC* p : FindObjectsOfType<DamagePopupC>()) {
            if (!seen_[p->GetInstanceID()]) {
                seen_[p->GetInstanceID()] = true;
                shown.push_back({p->damage, clock_, p->fontStyle.textColor});
            }
        }
    }
};

TEST_F(ExperienceTest, GainOf400RaisesOneLevelAndStoresTheStats) {
    shark->maxMana = 100;
    // From 0 of 100, a gain of 400 pays the 100 and leaves 300, and the requirement grows by 125
    // to 225. Health is refilled to the raised maximum.
    shark->gainEXP(400);

    EXPECT_EQ(shark->level, 2);
    EXPECT_EQ(shark->exp, 300);
    EXPECT_EQ(shark->maxExp, 225);
    EXPECT_EQ(shark->maxHealth, 105);
    EXPECT_EQ(shark->maxMana, 105);
    EXPECT_EQ(shark->health, 105);
    EXPECT_FLOAT_EQ(shark->mana, 105);

    EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::Level), 2);
    EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::HP), 105);
    EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::MP), 105);
    EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::Exp), 300);
    EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::MaxExp), 225);

    // exp 300 is past the new 225, but the next level waits for another gain.
    Watch(5);
    EXPECT_EQ(shark->level, 2);
    // Even a gain of 1 brings on the waiting level: 301 - 225 leaves 76, and 225 + 125 makes 350.
    shark->gainEXP(1);
    EXPECT_EQ(shark->level, 3);
    EXPECT_EQ(shark->exp, 76);
    EXPECT_EQ(shark->maxExp, 350);
}

TEST_F(ExperienceTest, GainAndLevelUpShowGreenPopupsOneAndAHalfSecondsApart) {
    shark->gainEXP(400);
    Watch(5);
    ASSERT_EQ(shown.size(), 4u);
    const std::pair<const char*, float> expected[] = {
        {"400", 0}, {"Level Up +1", 1.5f}, {"Health +5", 3}, {"Stamina +2", 4.5f}};
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(shown[i].text, expected[i].first);
        // Just over one 0.05 s frame, since a popup can only be noticed at a frame boundary.
        EXPECT_NEAR(shown[i].at, expected[i].second, 0.06f);
        EXPECT_EQ(shown[i].color, Color(0, 1, 0, 1));
    }
}

TEST_F(ExperienceTest, TheHudShowsEachGainAndTheLevelUpWhenItsPopupsAreDone) {
    shark->gainEXP(30);
    EXPECT_EQ(hud->count, 1);
    EXPECT_EQ(hud->expText->text, "30/100");
    EXPECT_EQ(shark->level, 1);
    EXPECT_FALSE(PlayerPrefs::HasKey(PrefKeys::Level));

    // 30 + 80 = 110 passes 100 and leaves 10 of 225. The second display update is for the gain
    // itself; the third waits for the last popup at about 4.5 s, which the two Watch calls bracket
    // at 4.4 and 4.8 s.
    shark->gainEXP(80);
    EXPECT_EQ(hud->count, 2);
    Watch(4.4f);
    EXPECT_EQ(hud->count, 2);
    Watch(0.4f);
    EXPECT_EQ(hud->count, 3);
    EXPECT_EQ(hud->expText->text, "10/225");
    EXPECT_EQ(hud->LevelNo->text, "2");
}

// The game canvas's display shows the shark it found, not a display of its
// own: gains and level-ups reach it all the same.
TEST_F(ExperienceTest, TheCanvasDisplayOfThePlayedSharkShowsItsGains) {
    // Cleared after SetUp's frame, so the template has to be looked up when experience is gained,
    // not kept from that frame. Without it the level-up needs no frames and the display can be
    // read right after the gain.
    gameplay->PopUpsPrefab = nullptr;
    shark->gameObject().SetTag("Untagged");
    StatusC* other = MakeStatus("Hammerhead", "Player", 100);
    auto* canvasHud = GameObject::Create("PlayerHud")->AddComponent<HealthBarCanvasC>();
    canvasHud->player = &other->gameObject();
    canvasHud->expText = GameObject::Create("HudExp")->AddComponent<Text>();
    canvasHud->LevelNo = GameObject::Create("HudLevel")->AddComponent<Text>();
    engine.Frame(0.05f);  // the display finds the status
    other->gainEXP(130);
    EXPECT_EQ(canvasHud->LevelNo->text, "2");
    EXPECT_EQ(canvasHud->expText->text, "30/225");
    EXPECT_EQ(hud->count, 0) << "the other shark's own display is not touched";
}

TEST_F(ExperienceTest, WithoutAPopupTemplateTheLevelUpCompletesAtOnce) {
    gameplay->PopUpsPrefab = nullptr;
    shark->gainEXP(100);
    // One update for the gain and one for the finished level-up, both before any frame runs.
    EXPECT_EQ(hud->count, 2);
    EXPECT_EQ(hud->LevelNo->text, "2");
    Watch(1);
    EXPECT_TRUE(shown.empty());
}

TEST_F(ExperienceTest, GainExpcGrantsThePlayerItsAmountOnFirstRun) {
    auto* grant = GameObject::Create("Shrine")->AddComponent<GainEXPC>();
    grant->expGain = 35;
    engine.Frame(0.05f);
    EXPECT_EQ(shark->exp, 35);
    // The test never assigns player, so the component has to find the shark by itself.
    EXPECT_EQ(grant->player, &shark->gameObject());
}

}  // namespace
