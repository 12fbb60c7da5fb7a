/*
 * Follows a mission through the controller: choosing and loading it, starting it, counting
 * progress, and ending it by success, failure or timeout, with free mode as a variant. Tests set
 * counters such as enemyDead directly and call CheckQuestProgress, as there is no real combat. The
 * first QuestFail offers a way to continue and the next one makes the failure final, so the order
 * of calls matters. The wallet starts at 500, which makes payments visible as the difference. Run
 * advances the engine's time for typed text, timers and delayed panels.
 */
#include <gtest/gtest.h>

#include "MissionFixture.h"
#include "anim/Animator.h"
#include "anim/AnimatorController.h"
#include "world/AIsetC.h"

using namespace tf;

namespace {

// Minutes are written behind a fixed zero, so ten minutes give three digits: 605 seconds is 10 *
// 60 + 5, "010:05". Fractions are cut off, not rounded: 59.9 reads "00:59".
TEST(QuestTexts, TimerAndCounterFormats) {
    struct Case {
        float seconds;
        const char* text;
    } cases[] = {
        {90, "01:30"},   {605, "010:05"}, {59.9f, "00:59"}, {61, "01:01"},
        {0.5f, "00:00"}, {600, "010:00"}, {9.99f, "00:09"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(QuestManager::TimerText(c.seconds), c.text) << c.seconds;
    }
    EXPECT_EQ(QuestManager::CounterText(3, 10), "3 - 10");
    EXPECT_EQ(QuestManager::CounterText(0, 1), "0 - 1");
}

// --- Creation -------------------------------------------------------------------

TEST_F(MissionTest, StoredLevelPicksTheMissionOneBelowIt) {
    // Stored levels count from 1 and missions from 0, so level 3 is index 2, whose start point
    // lies at x = 20.
    PlayerPrefs::SetInt(PrefKeys::CurrentLevel, 3);
    LogCapture log;
    // The last argument holds back the wake-up, so that TestingMode can be changed first. With it
    // off, the stored level wins over the index 0 given here.
    QuestManager& q = Build({{}, {}, {.objective = "Third"}, {}}, 0, false);
    q.TestingMode = false;
    Wake();
    EXPECT_EQ(q.currentQuest, 2);
    EXPECT_TRUE(log.Contains("Quest Loaded"));
    EXPECT_EQ(shark->transform().position(), (Vector3{20, 2, 3}));
}

TEST_F(MissionTest, TutorialNotDoneShowsTheOverlayInstead) {
    // Zero means the tutorial has not been done.
    PlayerPrefs::SetInt(PrefKeys::Tutorial, 0);
    LogCapture log;
    QuestManager& q = Build({{}});
    Run(0.5f);
    EXPECT_TRUE(Shown(q.TutorialPnl));
    EXPECT_FALSE(log.Contains("Quest Loaded"));
    EXPECT_FALSE(Shown(q.InstructionPanel));
    // While the overlay is up nothing can succeed.
    q.OkPressed = true;
    // This mission has no targets and would complete at once; only the overlay stands in the way.
    // OkPressed is set by hand because the game was not started, and temp tells whether completion
    // has begun.
    q.CheckQuestProgress();
    EXPECT_FALSE(q.temp);
}

TEST_F(MissionTest, NothingLoadsWithoutAMission) {
    struct Case {
        const char* name;
        int index;
        HasCutScene cutScene;
    } cases[] = {
        {"index past the list", 5, HasCutScene::NoCutSceneAvailable},
        {"index below the list", -1, HasCutScene::NoCutSceneAvailable},
    };
    for (const Case& c : cases) {
        // Each case gets its own engine, so no object or singleton of the one before can affect
        // it.
        Engine fresh;
        LogCapture log;
        QuestManager& q = Build({{.kills = 1, .cutScene = c.cutScene}}, c.index);
        Run(6);
        EXPECT_FALSE(log.Contains("Quest Loaded")) << c.name;
        EXPECT_FALSE(Shown(q.InstructionPanel)) << c.name;
        // Loading a mission is what activates the shark, so it stays inactive here.
        EXPECT_FALSE(shark->activeSelf()) << c.name;
        q.CheckQuestProgress();  // must not touch a mission that is not there
        EXPECT_FALSE(q.temp) << c.name;
    }
}

TEST_F(MissionTest, CreationHidesThePlayInterface) {
    QuestManager& q = Build({{.kills = 1}}, 0, false);
    for (auto* go : {q.EatsPnl.Get(), q.killsPnl.Get(), q.TimePnl.Get(), scoreDisplay,
                     &q.pauseBtn->gameObject(), q.mapPnl.Get(), q.QuestEndPanel.Get()}) {
        // Everything is switched on first; otherwise the checks below could pass without the
        // controller hiding anything.
        go->SetActive(true);
    }
    // Emptied to make the controller look for the camera itself.
    q.MainCam = nullptr;
    Wake();
    EXPECT_EQ(QuestManager::ins.Get(), &q);
    EXPECT_EQ(q.MainCam.Get(), mainCam);  // found by its tag
    EXPECT_FALSE(q.pauseBtn->interactable);
    EXPECT_FALSE(Shown(q.EatsPnl));
    EXPECT_FALSE(Shown(q.killsPnl));
    EXPECT_FALSE(Shown(q.TimePnl));
    EXPECT_FALSE(Shown(q.QuestEndPanel));
    EXPECT_TRUE(Shown(q.mapPnl));  // hidden when the controller first runs
    Run(kDt);
    EXPECT_FALSE(Shown(q.mapPnl));
}

// --- Mission load ----------------------------------------------------------------

TEST_F(MissionTest, LoadPlacesStrengthensAndTypesTheObjective) {
    LogCapture log;
    QuestManager& q = Build({{}, {}, {}, {}, {.kills = 2, .objective = "Eat divers"}}, 4, false);
    // A turned level, to show that the shark takes over the rotation of its start as well as the
    // position.
    q.Quest[4].Level->transform().SetEulerAngles({0, 90, 0});
    // Index 3 is the mission before the one loaded, and is left active so that the load has
    // something to switch off.
    q.Quest[3].Level->SetActive(true);
    Wake();
    EXPECT_TRUE(log.Contains("Quest Loaded"));
    EXPECT_TRUE(shark->activeSelf());
    EXPECT_EQ(shark->transform().position(), (Vector3{40, 2, 3}));
    EXPECT_NEAR(shark->transform().eulerAngles().y, 90, 0.01);
    EXPECT_FALSE(q.Quest[3].Level->activeSelf());  // the previous mission's level goes
    EXPECT_FALSE(mainCam->activeSelf());
    EXPECT_TRUE(closeCam->activeSelf());
    EXPECT_TRUE(Shown(q.InstructionPanel));
    EXPECT_TRUE(scoreDisplay->activeSelf());
    EXPECT_EQ(q.status.Get(), status);

    Run(2 * kDt);
    // The objective is typed out bit by bit, so after two frames it must still be incomplete.
    EXPECT_LT(q.InstructionalDiscription->text.size(), std::string("Eat divers").size());
    Run(1);
    EXPECT_EQ(q.InstructionalDiscription->text, "Eat divers");
    // Scaled by the mission index, on top of the status's own start-up.
    EXPECT_EQ(status->addAtk, 10 + 4 + 3);
    EXPECT_EQ(status->maxHealth, 120);
    // Health is filled to the raised maximum, so the shark begins at 120 of 120.
    EXPECT_EQ(status->health, 120);
    EXPECT_FLOAT_EQ(status->mana, 50);
}

// --- Start --------------------------------------------------------------------------

TEST_F(MissionTest, StartShowsExactlyOneCounterPanel) {
    // Kills take precedence over eats, and eats over the target panel, which destroyed objects and
    // checkpoints share. A mission with only a time limit shows no counter at all.
    struct Case {
        MissionSpec mission;
        const char* shown;  // nullptr: none
    } cases[] = {
        {{.kills = 1, .eats = 1, .objects = 1}, "Kills"},
        {{.eats = 2, .checkpoints = 1}, "Eats"},
        {{.objects = 3}, "Target"},
        {{.checkpoints = 3}, "Target"},
        {{.time = 20}, nullptr},
    };
    for (const Case& c : cases) {
        Engine fresh;
        QuestManager& q = Build({c.mission, {}});
        LoadAndStart();
        for (const Ref<GameObject>& panel : {q.killsPnl, q.EatsPnl, q.TargetPnl}) {
            // Panels are matched by object name, so the expected strings have to equal the names
            // the fixture gives them.
            bool expected = c.shown && panel->name == c.shown;
            EXPECT_EQ(Shown(panel), expected)
                << panel->name << " for " << (c.shown ? c.shown : "-");
        }
    }
}

TEST_F(MissionTest, StartSpawnsTheLevelAndHandsOverToPlay) {
    LogCapture log;
    QuestManager& q = Build({{.kills = 3, .objective = "Hunt"}, {}});
    LoadAndStart();
    EXPECT_TRUE(log.Contains("Game Started"));
    ASSERT_TRUE(q.currentLevel);
    // The level in play is an object of its own below the instantiate point, while the mission's
    // Level entry stays inactive.
    EXPECT_EQ(q.currentLevel->transform().parent(), &q.levelInstantiatePoint->transform());
    EXPECT_TRUE(q.currentLevel->activeInHierarchy());
    EXPECT_FALSE(q.Quest[0].Level->activeSelf());
    EXPECT_EQ(q.QuestDiscription->text, "Hunt");
    EXPECT_EQ(q.C_Kills->text, "0 - 3");
    EXPECT_EQ(shark->tag(), "Player");
    EXPECT_TRUE(q.OkPressed);
    EXPECT_TRUE(q.pauseBtn->interactable);
    EXPECT_TRUE(mainCam->activeSelf());
    EXPECT_FALSE(closeCam->activeSelf());
    EXPECT_TRUE(Shown(q.NavigationCanvs));
    EXPECT_TRUE(Shown(q.QuestPanel));
    EXPECT_FALSE(Shown(q.InstructionPanel));
    // Untimed: no timer, and timeLeft keeps its 30 for the success test.
    EXPECT_FALSE(Shown(q.TimePnl));
    // Longer than the 30 seconds in timeLeft, so a timer running by mistake would have reached
    // zero.
    Run(40);
    EXPECT_FLOAT_EQ(q.timeLeft, 30);
    EXPECT_FALSE(q.temp);
}

TEST_F(MissionTest, CountersShowProgressAgainstTheirTargets) {
    QuestManager& q = Build({{.objects = 4, .checkpoints = 5}, {}}, 0);
    LoadAndStart();
    // Changing a counter does nothing by itself; the texts are refreshed by CheckQuestProgress.
    q.objectDestroyed = 2;
    q.checkPoints = 1;
    q.currentScore = 77;
    q.CheckQuestProgress();
    EXPECT_EQ(q.C_Target->text, "1 - 5");  // the checkpoint target writes last
    EXPECT_EQ(q.CurrentScore->text, "77");
}

// --- Completion ----------------------------------------------------------------------

TEST_F(MissionTest, NoTargetsCompletesAtOnceAndPaysOnce) {
    // Completion adds a random bonus to the score, so the generator is seeded to make the run
    // repeatable.
    Random::InitState(5);
    // The second, empty mission keeps the first from being the last one, which would end on a
    // different panel with a fixed bonus.
    QuestManager& q = Build({{}, {}});
    LoadAndStart();
    // Completion begins during the start itself, without any progress report.
    EXPECT_TRUE(q.temp);
    EXPECT_TRUE(q.isCompleted);
    EXPECT_FALSE(Shown(q.NavigationCanvs));
    EXPECT_EQ(shark->tag(), "Untagged");
    // Together with the 0.2 seconds below, this pins the success panel's delay between 5.4 and 5.6
    // seconds.
    Run(5.4f);
    EXPECT_FALSE(Shown(q.SuccessPanel));
    EXPECT_FALSE(mainCam->activeSelf());
    EXPECT_TRUE(closeCam->activeSelf());
    Run(0.2f);
    ASSERT_TRUE(Shown(q.SuccessPanel));
    EXPECT_FALSE(Shown(q.QuestEndPanel));
    // The score was 0, so what is left is the bonus alone, 100 to 299.
    EXPECT_GE(q.currentScore, 100);
    EXPECT_LE(q.currentScore, 299);
    EXPECT_EQ(Wallet(), 500 + q.currentScore);
    EXPECT_EQ(q.scoreOnSuccess->text, std::to_string(q.currentScore));
    EXPECT_FALSE(q.pauseBtn->interactable);
    EXPECT_FALSE(q.pauseBtn->gameObject().activeSelf());
}

TEST_F(MissionTest, ReportsAfterCompletionBeganStartNoSecond) {
    QuestManager& q = Build({{.kills = 1}, {}});
    LoadAndStart();
    q.enemyDead = 1;
    q.currentScore = 100;
    q.CheckQuestProgress();
    ASSERT_TRUE(q.temp);
    // Arrives while the success sequence is still waiting: the score is updated and will be paid,
    // but no second sequence may start.
    q.enemyDead = 2;
    q.currentScore = 250;
    q.CheckQuestProgress();
    q.CheckQuestProgress();
    EXPECT_EQ(q.CurrentScore->text, "250");
    Run(6);
    int paid = q.currentScore;
    // 250 points plus a bonus of at least 100.
    EXPECT_GE(paid, 350);
    EXPECT_EQ(Wallet(), 500 + paid);
    // Long enough for a second sequence to have finished and paid, had one been started.
    Run(10);
    EXPECT_EQ(Wallet(), 500 + paid);
    EXPECT_EQ(q.enemyDead, 2);
}

TEST_F(MissionTest, LastMissionPaysTheCampaignBonusAndShowsTheEnd) {
    // Index 1 of two missions, hence the last.
    QuestManager& q = Build({{}, {.kills = 1}}, 1);
    LoadAndStart();
    q.enemyDead = 1;
    q.currentScore = 120;
    q.CheckQuestProgress();
    Run(6);
    EXPECT_TRUE(Shown(q.QuestEndPanel));
    EXPECT_FALSE(Shown(q.SuccessPanel));
    // The last mission adds a fixed 1000 in place of the random bonus: 120 + 1000 = 1120.
    EXPECT_EQ(q.currentScore, 1120);
    EXPECT_EQ(Wallet(), 500 + 1120);
}

TEST_F(MissionTest, TargetsMetWhileTheReviveIsOfferedStillComplete) {
    QuestManager& q = Build({{.kills = 2, .time = 60}, {}});
    LoadAndStart();
    q.QuestFail();  // the shark died
    ASSERT_TRUE(Shown(q.RevivePanel));
    // The offer alone pays nothing; coins move only when the mission really ends.
    EXPECT_EQ(Wallet(), 500);
    q.enemyDead = 2;
    // An open offer does not block success, unlike a final failure. Completion also has to take
    // the revive panel away.
    q.CheckQuestProgress();
    EXPECT_TRUE(q.temp);
    Run(6);
    EXPECT_TRUE(Shown(q.SuccessPanel));
    EXPECT_FALSE(Shown(q.RevivePanel));
    int paid = Wallet();
    q.QuestFail();  // a late decline pays nothing more
    EXPECT_EQ(Wallet(), paid);
    EXPECT_FALSE(q.Failed);
    EXPECT_FALSE(Shown(q.FailurePanel));
}

// --- Failure --------------------------------------------------------------------------

TEST_F(MissionTest, DeclinedReviveFailsForGoodAndPaysOnce) {
    QuestManager& q = Build({{.kills = 5}, {}});
    LoadAndStart();
    q.currentScore = 180;
    // First call: play is halted and the revive is offered, with Failed still false.
    q.QuestFail();
    EXPECT_TRUE(Shown(q.RevivePanel));
    EXPECT_FALSE(Shown(q.ResetTimePnl));
    EXPECT_FALSE(Shown(q.mapPnl));
    EXPECT_FALSE(Shown(q.GameBtns));
    EXPECT_FALSE(Shown(q.QuestPanel));
    EXPECT_EQ(shark->tag(), "Untagged");
    EXPECT_FALSE(q.Failed);
    EXPECT_EQ(Wallet(), 500);

    // Second call: the offer is declined, and the score of 180 is paid on top of 500.
    q.QuestFail();
    EXPECT_TRUE(q.Failed);
    EXPECT_FALSE(Shown(q.RevivePanel));
    EXPECT_TRUE(Shown(q.FailurePanel));
    EXPECT_EQ(q.scoreOnFail->text, "180");
    EXPECT_EQ(q.scoreOnSuccess->text, "180");
    EXPECT_FALSE(Shown(q.killsPnl));
    EXPECT_EQ(Wallet(), 680);

    q.QuestFail();  // a later death after the final failure
    EXPECT_EQ(Wallet(), 680);
    EXPECT_TRUE(Shown(q.FailurePanel));
    EXPECT_FALSE(Shown(q.RevivePanel));
    // Failed blocks success.
    q.enemyDead = 5;
    // All five kills are reached, so only Failed can be holding completion back.
    q.CheckQuestProgress();
    EXPECT_FALSE(q.temp);
}

TEST_F(MissionTest, TimeRunningOutOffersMoreTimeThenFails) {
    QuestManager& q = Build({{.kills = 5, .time = 3}, {}});
    LoadAndStart();
    EXPECT_EQ(q.C_Time->text, "00:03");
    EXPECT_TRUE(Shown(q.TimePnl));
    EXPECT_FALSE(q.pauseTime);
    Run(1.5f);
    // 1.5 seconds remain, shown as 1 because fractions are cut.
    EXPECT_EQ(q.C_Time->text, "00:01");
    Run(0.6f);
    // After 2.1 of 3 seconds about 0.9 is left, and time already counts as up: it ends when less
    // than a whole second remains to be shown, and timeLeft is then set to 0.
    ASSERT_TRUE(Shown(q.ResetTimePnl));
    EXPECT_FALSE(Shown(q.RevivePanel));
    EXPECT_EQ(q.C_Time->text, QuestManager::kTimeUpText);
    EXPECT_FLOAT_EQ(q.timeLeft, 0);
    EXPECT_TRUE(q.pauseTime);
    EXPECT_EQ(Wallet(), 500);
    // Set after the time ran out, to show that the score is read when the failure becomes final.
    q.currentScore = 90;
    Run(2);  // the held timer does nothing more
    EXPECT_FALSE(Shown(q.FailurePanel));

    q.QuestFail();  // declined
    EXPECT_TRUE(q.Failed);
    EXPECT_FALSE(Shown(q.ResetTimePnl));
    EXPECT_TRUE(Shown(q.FailurePanel));
    EXPECT_EQ(q.scoreOnFail->text, "90");
    EXPECT_EQ(Wallet(), 590);
}

TEST_F(MissionTest, TimeRunningOutDuringTheReviveOfferFailsAtOnce) {
    QuestManager& q = Build({{.kills = 5, .time = 4}, {}});
    LoadAndStart();
    Run(1);
    q.currentScore = 60;
    q.QuestFail();  // died with time left: the revive is offered
    ASSERT_TRUE(Shown(q.RevivePanel));
    // The timer goes on during the revive offer. After 3.5 of 4 seconds it expires, and with one
    // offer already open this counts as the final failure instead of a second offer.
    Run(2.5f);
    EXPECT_TRUE(q.Failed);
    EXPECT_TRUE(Shown(q.FailurePanel));
    EXPECT_FALSE(Shown(q.RevivePanel));
    EXPECT_FALSE(Shown(q.ResetTimePnl));
    EXPECT_EQ(Wallet(), 560);
}

TEST_F(MissionTest, PauseScaleAllButStopsTheTimer) {
    QuestManager& q = Build({{.kills = 5, .time = 10}, {}});
    LoadAndStart();
    Time::timeScale = 0.001f;
    // Five seconds at this scale cost the timer only 0.005.
    Run(5);
    EXPECT_GT(q.timeLeft, 9.9f);
    Time::timeScale = 1;
    q.pauseTime = true;
    // At normal speed one second would bring the timer down to about 9, so the 9.9 below shows
    // that pauseTime alone holds it.
    Run(1);
    EXPECT_GT(q.timeLeft, 9.9f);
}

// --- Free mode ---------------------------------------------------------------------------

TEST_F(MissionTest, FreeModeNeverSucceedsAndSavesTheSharkOnFailure) {
    PlayerPrefs::SetInt(PrefKeys::FreeMode, 1);
    PlayerPrefs::SetInt(PrefKeys::SetTexture, 2);
    LogCapture log;
    // Index 7 lies outside the list of one mission: free mode needs no valid mission and starts at
    // its own object's position.
    QuestManager& q = Build({{.time = 30}}, 7, false);
    q.FreeMode->transform().SetPosition({-5, 1, 8});
    Wake();
    EXPECT_TRUE(q.isFreeModeActive);
    EXPECT_TRUE(shark->activeSelf());
    EXPECT_EQ(shark->transform().position(), (Vector3{-5, 1, 8}));
    EXPECT_TRUE(Shown(q.InstructionPanel));
    EXPECT_TRUE(q.InstructionPanel->transform().GetChild(0)->gameObject().activeSelf());
    EXPECT_FALSE(log.Contains("Quest Loaded"));
    Run(0.5f);
    // The stored texture number scales the shark: attack 10 + 5 * 2 = 20 and mana 50 + 45 * 2 =
    // 140.
    EXPECT_EQ(status->addAtk, 10 + 5 * 2);
    EXPECT_EQ(status->maxMana, 50 + 45 * 2);
    EXPECT_FLOAT_EQ(status->mana, 140);

    q.StartGame();
    EXPECT_TRUE(log.Contains("Free Mode"));
    EXPECT_TRUE(q.FreeMode->activeSelf());
    EXPECT_EQ(q.QuestDiscription->text, QuestManager::kFreeModeObjective);
    EXPECT_FALSE(q.currentLevel);
    q.currentScore = 40;
    q.CheckQuestProgress();
    EXPECT_EQ(q.CurrentScore->text, "40");
    EXPECT_FALSE(q.temp);
    // Neither the passing time nor the missing targets may complete free mode, although a mission
    // without targets would.
    Run(40);
    EXPECT_FALSE(q.temp);

    q.GainExp(30);
    EXPECT_EQ(status->exp, 30);
    status->level = 4;
    // In a mission, running out of time leads to the offer of more time instead.
    q.timeLeft = 0;  // free mode always offers the revive
    q.QuestFail();
    EXPECT_TRUE(Shown(q.RevivePanel));
    EXPECT_FALSE(Shown(q.ResetTimePnl));
    // The shark's values are saved with the offer already, before the failure is final.
    EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::Level), 4);
    EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::HP), status->maxHealth);
    EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::MP), 140);
    EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::Exp), 30);
    EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::MaxExp), 100);
    q.QuestFail();
    // The second call ends the run and pays the 40 points onto 500.
    EXPECT_EQ(Wallet(), 540);
}

TEST_F(MissionTest, ExperienceReachesTheSharkOnlyInFreeMode) {
    QuestManager& q = Build({{.kills = 1}, {}});
    LoadAndStart();
    // The same call that raised the experience in free mode is ignored during a mission.
    q.GainExp(50);
    EXPECT_EQ(status->exp, 0);
}

// --- Tags and the mission panel ------------------------------------------------------------

TEST_F(MissionTest, UntaggingThePlayerMakesEnemiesLoseIt) {
    QuestManager& q = Build({{.kills = 1}, {}});
    LoadAndStart();
    auto* enemy = GameObject::Create("Enemy Shark");
    enemy->SetTag("Enemy");
    auto* ai = enemy->AddComponent<AIsetC>();
    ai->followTarget = &shark->transform();
    auto* fish = GameObject::Create("Fish");
    fish->SetTag("Fish");
    // The fish follows the same target but has another tag, so it shows that only objects tagged
    // Enemy are made to let go.
    auto* fishAi = fish->AddComponent<AIsetC>();
    fishAi->followTarget = &shark->transform();

    q.TagPlayer(true);
    EXPECT_EQ(shark->tag(), "Player");
    EXPECT_TRUE(ai->followTarget);
    // Taking the tag off also clears the target of enemies that are already following, as the tag
    // alone would not change a reference they hold.
    q.TagPlayer(false);
    EXPECT_EQ(shark->tag(), "Untagged");
    EXPECT_FALSE(ai->followTarget);
    EXPECT_TRUE(fishAi->followTarget);
}

TEST_F(MissionTest, PanelToggleFlipsTheOpenFlag) {
    QuestManager& q = Build({{.kills = 1}, {}});
    // A minimal controller with just the bool that the toggle reads and inverts.
    auto& machine = AnimatorController::Register(AnimatorController::FromJson(
        Json::parse(R"({"parameters": [{"name": "Open", "type": "bool"}],
               "states": [{"name": "Idle"}]})"),
        "quest_panel_test"));
    auto* animator = q.QuestPanel->AddComponent<Animator>();
    animator->controller = &machine;
    q.QuestPanel->SetActive(true);
    // The first call turns the default false into true and the second turns it back, so the flag
    // itself holds the panel's state.
    q.QuestPnlController();
    EXPECT_TRUE(animator->GetBool("Open"));
    q.QuestPnlController();
    EXPECT_FALSE(animator->GetBool("Open"));
}

}  // namespace
