/*
 * Loads the mission sandbox through the fixture and checks that its parts fit together: the
 * mission list covers kills, eating, destruction, checkpoints and time limits, the enemies fall on
 * both sides of the kill filter, and the panel buttons call into the QuestManager that Load
 * returns. The last test plays one mission from the instruction panel to the coins. Load counts
 * missions from 1, while Quest, UseInLevel and currentQuest count from 0, so Load(5) plays
 * Quest[4].
 */
#include <gtest/gtest.h>

#include "support/SandboxFixture.h"

#include <algorithm>

#include "core/Core.h"
#include "files/DataFolder.h"
#include "files/TempFolder.h"
#include "game_flow/GlobalAccess.h"
#include "game_flow/PrefKeys.h"
#include "missions/KillFilter.h"
#include "missions/QuestManager.h"
#include "player/StatusC.h"
#include "prefs/PlayerPrefs.h"
#include "scene/SceneManager.h"
#include "ui/Ui.h"

using namespace tf;

namespace {

// The mission sandbox that the bots play.
class SandboxScene : public test::SandboxFixture {
protected:
    SandboxScene() : SandboxFixture("MissionSandbox") {}
    // The object must have a Button, as the component pointer is dereferenced directly; boundTo
    // checks for one before calling this.
    static const EventList& Clicks(GameObject* go) { return go->GetComponent<Button>()->onClick; }
};

TEST_F(SandboxScene, CarriesACampaignWorthOfMissions) {
    QuestManager& q = Load(1);
    ASSERT_GE(q.Quest.size(), 35u);
    auto has = [&](auto pred) { return std::any_of(q.Quest.begin(), q.Quest.end(), pred); };
    EXPECT_TRUE(has([](const Quests& m) { return m.KillsInLevel > 0; }));
    EXPECT_TRUE(has([](const Quests& m) { return m.EatsInLevel > 0; }));
    EXPECT_TRUE(has([](const Quests& m) { return m.ObjectsDestroyInLevel > 0; }));
    EXPECT_TRUE(has([](const Quests& m) { return m.CheckPointsInLevel > 0; }));
    EXPECT_TRUE(has([](const Quests& m) { return m.TimeToComplete > 0; }));
    // Every mission opened by a cut scene has one listed for it.
    int cutScenes = 0;
    for (size_t i = 0; i < q.Quest.size(); ++i) {
        EXPECT_TRUE(q.Quest[i].Level) << i;
        if (q.Quest[i].hasCutScene == HasCutScene::CutSceneAvailable) {
            ++cutScenes;
            // UseInLevel is compared with the Quest index, and a row for the right mission with no
            // CutScene object set does not count.
            EXPECT_TRUE(std::any_of(q.CutScenes.begin(), q.CutScenes.end(),
                                    [&](const CutSceneInfo& c) {
                                        return c.UseInLevel == static_cast<int>(i) && c.CutScene;
                                    }))
                << i;
        }
    }
    // The exact count also keeps the check above from passing without having looked at a single
    // cut scene.
    EXPECT_EQ(cutScenes, 1);
}

TEST_F(SandboxScene, EnemiesExerciseTheKillFilter) {
    Load(1);
    auto enemies = GameObject::FindGameObjectsWithTag("Enemy");
    ASSERT_GE(enemies.size(), 4u);
    // Both groups must end up non-empty: if every enemy counted, or none did, the scene would not
    // show the filter making a difference.
    int counted = 0;
    int ignored = 0;
    for (const auto& e : enemies) {
        EXPECT_TRUE(e->GetComponent<StatusC>()) << e->name;
        (KillFilter::Accepts(4, e->name) ? counted : ignored) += 1;
    }
    EXPECT_GT(counted, 0);
    EXPECT_GT(ignored, 0);
}

TEST_F(SandboxScene, PanelButtonsReachTheController) {
    QuestManager& q = Load(5);
    // Method name and target must both match, so a button wired to the same method on another
    // object gives false, as does a missing path.
    auto boundTo = [&](const char* path, const char* method) {
        GameObject* go = engine.FindByPath(path);
        if (!go || !go->GetComponent<Button>()) {
            return false;
        }
        for (const PersistentCall& c : Clicks(go).persistent()) {
            if (c.method == method && c.target.Get() == &q) {
                return true;
            }
        }
        return false;
    };
    EXPECT_TRUE(boundTo("Canvas/InstructionPanel/StartBtn", "StartGame"));
    EXPECT_TRUE(boundTo("Canvas/QuestPanel/ToggleBtn", "QuestPnlController"));
    EXPECT_TRUE(boundTo("Canvas/RevivePanel/DeclineBtn", "QuestFail"));
    EXPECT_TRUE(boundTo("Canvas/ResetTimePanel/DeclineBtn", "QuestFail"));
}

TEST_F(SandboxScene, StartButtonBeginsTheStoredMission) {
    QuestManager& q = Load(5);
    GameObject* shark = q.Player[0].Get();
    ASSERT_TRUE(shark);
    Run(1);
    EXPECT_EQ(q.currentQuest, 4);
    EXPECT_TRUE(shark->activeSelf());
    EXPECT_EQ(shark->transform().position(), q.Quest[4].Level->transform().position());
    EXPECT_EQ(q.InstructionalDiscription->text, q.Quest[4].Objective);
    ASSERT_TRUE(Ui::Click("Canvas/InstructionPanel/StartBtn"));
    EXPECT_TRUE(q.OkPressed);
    EXPECT_TRUE(q.killsPnl->activeInHierarchy());
    EXPECT_EQ(q.C_Kills->text, "0 - 2");

    auto kill = [&](const char* path) {
        engine.FindByPath(path)->GetComponent<StatusC>()->OnDamage(500, 0);
    };
    // The diver is a kill the mission ignores: the score reaches at least 75 but enemyDead stays
    // 0. The shark then moves the text to "1 - 2", and the wizard is the second kill, which sets
    // temp.
    kill("Enemies/Diver_1");
    EXPECT_EQ(q.enemyDead, 0);
    EXPECT_GE(q.currentScore, 75);
    kill("Enemies/Enemy_Shark_1");
    EXPECT_EQ(q.C_Kills->text, "1 - 2");
    kill("Enemies/Wizard_1");
    EXPECT_TRUE(q.temp);
    Run(6);
    EXPECT_TRUE(q.SuccessPanel->activeInHierarchy());
    EXPECT_EQ(GlobalAccess::CurrentCoinAmount(), 500 + q.currentScore);
}

}  // namespace
