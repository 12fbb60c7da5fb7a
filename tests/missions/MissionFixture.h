/*
 * Builds a whole gameplay scene in code for the mission tests, without scene files. Build creates
 * the sleeping shark and controller, one sleeping level per mission and the panels and texts, and
 * only then wakes the controller, which finds its references in place. Run then steps the current
 * engine frame by frame, and LoadAndStart takes the mission to the point where it is being played.
 * Preferences are kept in a temporary folder for the lifetime of one test.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Core.h"
#include "files/DataFolder.h"
#include "files/TempFolder.h"
#include "game_flow/GlobalAccess.h"
#include "game_flow/PrefKeys.h"
#include "missions/GamePlay.h"
#include "missions/QuestManager.h"
#include "player/StatusC.h"
#include "prefs/PlayerPrefs.h"
#include "ui/Button.h"
#include "ui/Text.h"

namespace tf {

// Targets of one mission in a test scene.
struct MissionSpec {
    // A mission left at these defaults has no targets, so a test names only what it needs, as in
    // {.eats = 2}. Designated initialisers must follow the order of these fields.
    int kills = 0;
    int eats = 0;
    int objects = 0;
    int checkpoints = 0;
    float time = 0;
    std::string objective = "Go";
    HasCutScene cutScene = HasCutScene::NoCutSceneAvailable;
};

// A gameplay scene built in code: a controller with every panel and text it
// drives, one shark with its status, close-up camera and GamePlay child, and
// a level root per mission. The preferences live in a scratch data folder;
// the tutorial counts as done unless a test says otherwise.
class MissionTest : public ::testing::Test {
protected:
    MissionTest() {
        // The override comes first, or the tutorial flag would be written to the normal data
        // folder.
        DataFolder::SetOverride(dir_.Path());
        PlayerPrefs::SetInt(PrefKeys::Tutorial, 1);
    }
    ~MissionTest() override {
        // Closed while the override still stands and dir_ still exists; the members go only after
        // this body.
        PlayerPrefs::Close();
        DataFolder::Reset();
    }

    static constexpr float kDt = 1.f / 60.f;

    // Builds the scene; the controller wakes when `wake` is set (prefs and
    // fields can be changed first otherwise, then Wake()).
    QuestManager& Build(const std::vector<MissionSpec>& missions, int playIndex = 0,
                        bool wake = true) {
        canvas = GameObject::Create("Canvas");
        mainCam = GameObject::Create("MainCamera");
        mainCam->SetTag("MainCamera");

        shark = GameObject::Create("Shark");
        // Asleep until the controller wakes the chosen shark, so nothing on it runs before the
        // fields are filled.
        shark->SetActive(false);
        status = shark->AddComponent<StatusC>();
        status->maxHealth = 100;
        status->health = 100;
        status->maxMana = 50;
        status->mana = 10;
        status->atk = 10;
        closeCam = GameObject::Create("CloseCam", &shark->transform());
        auto* mouth = GameObject::Create("Mouth", &shark->transform());
        auto* gamePlay = mouth->AddComponent<GamePlay>();
        gamePlay->OtherCam = closeCam;

        controller = GameObject::Create("Controller");
        // Inactive before the component is added, so that QuestManager does not wake with empty
        // fields.
        controller->SetActive(false);
        quest = controller->AddComponent<QuestManager>();
        QuestManager& q = *quest;
        q.TestingMode = true;
        q.ForLevel = playIndex;
        q.Player = {shark};
        q.levelInstantiatePoint = GameObject::Create("Levels");
        for (size_t i = 0; i < missions.size(); ++i) {
            const MissionSpec& m = missions[i];
            auto* level = GameObject::Create("Level" + std::to_string(i));
            // Each level has its own place, index 2 at (20, 2, 3), so a position tells which level
            // is used.
            level->transform().SetPosition({10.f * static_cast<float>(i), 2, 3});
            level->SetActive(false);
            Quests entry;
            entry.Level = level;
            entry.hasCutScene = m.cutScene;
            entry.Objective = m.objective;
            entry.KillsInLevel = m.kills;
            entry.EatsInLevel = m.eats;
            entry.ObjectsDestroyInLevel = m.objects;
            entry.CheckPointsInLevel = m.checkpoints;
            entry.TimeToComplete = m.time;
            q.Quest.push_back(entry);
        }
        // Each row pairs a member pointer with an object name; q.*field stores the new panel in
        // that field. All these panels start hidden, so a shown one was opened by the code under
        // test.
        for (auto [field, name] :
             std::initializer_list<std::pair<Ref<GameObject> QuestManager::*, const char*>>{
                 {&QuestManager::mapPnl, "Map"},
                 {&QuestManager::FreeMode, "FreeMode"},
                 {&QuestManager::InstructionPanel, "Instruction"},
                 {&QuestManager::QuestPanel, "QuestPanel"},
                 {&QuestManager::SuccessPanel, "Success"},
                 {&QuestManager::QuestEndPanel, "QuestEnd"},
                 {&QuestManager::RevivePanel, "Revive"},
                 {&QuestManager::FailurePanel, "Failure"},
                 {&QuestManager::GameBtns, "GameBtns"},
                 {&QuestManager::EatsPnl, "Eats"},
                 {&QuestManager::TargetPnl, "Target"},
                 {&QuestManager::killsPnl, "Kills"},
                 {&QuestManager::TimePnl, "Time"},
                 {&QuestManager::ResetTimePnl, "ResetTime"},
                 {&QuestManager::TutorialPnl, "Tutorial"},
                 {&QuestManager::NavigationCanvs, "Navigation"},
                 {&QuestManager::GameplayBanner, "Banner"}}) {
            auto* panel = GameObject::Create(name, &canvas->transform());
            panel->SetActive(false);
            q.*field = panel;
        }
        GameObject::Create("FirstChild", &q.InstructionPanel->transform())->SetActive(false);
        for (auto [field, name] :
             std::initializer_list<std::pair<Ref<Text> QuestManager::*, const char*>>{
                 {&QuestManager::QuestDiscription, "QuestText"},
                 {&QuestManager::InstructionalDiscription, "InstructionText"},
                 {&QuestManager::C_Kills, "KillsText"},
                 {&QuestManager::C_Eats, "EatsText"},
                 {&QuestManager::C_Target, "TargetText"},
                 {&QuestManager::C_Time, "TimeText"},
                 {&QuestManager::scoreOnSuccess, "SuccessScore"},
                 {&QuestManager::scoreOnFail, "FailScore"},
                 {&QuestManager::CutSceneText, "Caption"}}) {
            q.*field = GameObject::Create(name, &canvas->transform())->AddComponent<Text>();
        }
        scoreDisplay = GameObject::Create("ScoreDisplay", &canvas->transform());
        q.CurrentScore =
            GameObject::Create("Score", &scoreDisplay->transform())->AddComponent<Text>();
        // The caption moves from the canvas into a box, because its parent is switched off below;
        // without the box that would hide the whole canvas.
        q.CutSceneText->transform().SetParent(
            &GameObject::Create("CaptionBox", &canvas->transform())->transform());
        q.CutSceneText->transform().parent()->gameObject().SetActive(false);
        q.pauseBtn = GameObject::Create("Pause", &canvas->transform())->AddComponent<Button>();
        if (wake) {
            Wake();
        }
        return q;
    }

    void Wake() { controller->SetActive(true); }

    // Adding a half rounds to the nearest frame: 0.1 s at 1/60 is 6 frames even if the division
    // gives 5.999. Times under half a frame run nothing.
    void Run(float seconds, float dt = kDt) {
        int frames = static_cast<int>(seconds / dt + 0.5f);
        for (int i = 0; i < frames; ++i) {
            // Steps the current engine rather than the member, so that a test which opens an
            // engine of its own steps that one.
            Engine::Current().Frame(dt);
        }
    }

    // Lets the mission load type its objective, then presses start.
    void LoadAndStart() {
        Run(1);
        quest->StartGame();
    }

    // Looks only at the object's own flag, not at its parents; an empty reference counts as
    // hidden.
    static bool Shown(const Ref<GameObject>& go) { return go && go->activeSelf(); }
    static int Wallet() { return GlobalAccess::CurrentCoinAmount(); }

    Engine engine;
    TempFolder dir_{"tidefang-missions"};
    // Set by Build and belonging to the engine it ran in. A test that opens a new engine has to
    // build again before it uses them.
    GameObject* canvas = nullptr;
    GameObject* mainCam = nullptr;
    GameObject* shark = nullptr;
    GameObject* closeCam = nullptr;
    GameObject* controller = nullptr;
    GameObject* scoreDisplay = nullptr;
    StatusC* status = nullptr;
    QuestManager* quest = nullptr;
};

}  // namespace tf
