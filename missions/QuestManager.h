#pragma once

#include <string>
#include <vector>

#include "core/Core.h"
#include "game_flow/MissionHub.h"
#include "kits/MapController.h"
#include "missions/Quests.h"
#include "ui/Button.h"
#include "ui/Text.h"

namespace tf {

class StatusC;
class GamePlay;

// The mission controller of a gameplay scene. When the scene is created it
// chooses free mode, the tutorial, a cut scene or the mission load; it starts
// the mission from the instruction panel, keeps the progress counters and the
// score that the rest of the game reports into, runs the countdown of timed
// missions and decides success and failure.
//
// It is the hub that the rest of the game reports into (deaths, eats,
// checkpoints, wrecks, score), through the MissionHub door: each report
// changes the public counters and currentScore by the rules of the mission
// being played (KillFilter, MissionRules) and ends in CheckQuestProgress().
class QuestManager : public MissionHub {
public:
    TF_COMPONENT(QuestManager, MissionHub)
    static constexpr int kMaxSkinIndex = 100;  // far above the skins the shop sells

    // The controller of the current gameplay scene.
    static inline Ref<QuestManager> ins;

    // --- Scene configuration -------------------------------------------------
    bool TestingMode = false;  // play ForLevel instead of the stored level
    int ForLevel = 0;
    Ref<GameObject> levelInstantiatePoint;
    std::vector<Ref<GameObject>> Player;  // the sharks, indexed by the chosen shark
    std::vector<Quests> Quest;
    std::vector<Ref<GameObject>> Fishes;  // creature templates for the wave spawner
    std::vector<Ref<GameObject>> Friends;
    Ref<GameObject> mapPnl;
    Ref<GameObject> FreeMode;
    Ref<GameObject> InstructionPanel;
    Ref<GameObject> QuestPanel;  // its Animator has the bool "Open"
    Ref<GameObject> SuccessPanel;
    Ref<GameObject> QuestEndPanel;
    Ref<GameObject> MainCanvas;
    Ref<GameObject> PopUpCanvas;
    Ref<GameObject> pausePanel;
    Ref<GameObject> RevivePanel;
    Ref<GameObject> FailurePanel;
    Ref<GameObject> MainCam;  // the object tagged "MainCamera" when not set
    Ref<GameObject> GameBtns;
    Ref<GameObject> EatsPnl;
    Ref<GameObject> TargetPnl;
    Ref<GameObject> killsPnl;
    Ref<GameObject> TimePnl;
    Ref<GameObject> ResetTimePnl;
    Ref<GameObject> TutorialPnl;
    Ref<GameObject> NavigationCanvs;
    Ref<Text> QuestDiscription;
    Ref<Text> InstructionalDiscription;  // its object carries the typing sound
    Ref<Text> C_Kills;
    Ref<Text> C_Eats;
    Ref<Text> C_Target;
    Ref<Text> C_Time;
    Ref<Text> scoreOnSuccess;
    Ref<Text> scoreOnFail;
    Ref<Text> CurrentScore;  // its parent is the running score display
    Ref<Text> CutSceneText;  // its parent is the caption box
    Ref<Button> pauseBtn;
    Ref<Button> resumeBtn;
    Ref<Button> nextLevelBtn;
    Ref<Button> EnergyBallAttackBtn;
    Ref<Button> DblRwrd;
    Ref<MapController> MapScript;  // found in the scene when not set
    Ref<GameObject> Environment;
    std::vector<CutSceneInfo> CutScenes;
    Ref<GameObject> notEnoughCoins;
    Ref<GameObject> GameplayBanner;  // optional

    // --- Run-time state ---------------------------------------------------------
    int currentQuest = 0;  // mission index
    Ref<StatusC> status;   // status of the active shark
    int enemyDead = 0;
    int checkPoints = 0;
    int objectDestroyed = 0;
    int eatCount = 0;
    float timeLeft = 30;  // stays 30 when the mission has no time limit
    bool temp = false;    // the completion sequence has begun
    bool isCompleted = false;
    bool Failed = false;  // failed for good: the failure panel is up
    bool isFreeModeActive = false;
    int currentScore = 0;
    int currentPlayer = 0;
    bool OkPressed = false;  // started from the instruction panel
    bool pauseTime = true;   // holds the timer
    bool skybox = true;
    int textureValue = 0;
    int HatNo = 0;
    int GlassesNo = 0;
    int TotalScore = 0;
    int CurrentScene = 0;
    bool inCutScene = false;
    Ref<GameObject> currentLevel;  // the spawned copy of the mission's level
    int ad = 0;                    // pending rewarded video: 1 revive, 2 double reward, 3 more time
    bool reward = false;

    // --- Life cycle -------------------------------------------------------------
    void Awake() override;
    void Start() override;
    void Update() override;

    // --- Operations ---------------------------------------------------------------
    // The start button of the instruction panel.
    void StartGame();
    // Refreshes the score and counter texts and tests for success.
    void CheckQuestProgress();
    // Experience reaches the shark only in free mode.
    void GainExp(int exp);
    // First call: the revive or more-time offer; second call: failed for good.
    void QuestFail();
    // Mission success: the success or end panel, the bonus and the payment.
    void QuestCompleted();
    // true: enemies may hunt the shark; false: they lose it.
    void TagPlayer(bool val);
    // The mission panel's toggle button.
    void QuestPnlController();
    // Stores the shark's level, hit points, mana and experience (free mode).
    void saveData();
    // Free mode: the shark roams from the free-mode start without a mission.
    void loadFreeMode();

    // --- Reports (MissionHub) -----------------------------------------------------
    void ReportKill(const KillReport& kill) override;
    bool ReportWreck(const WreckReport& wreck) override;
    void ReportEat(GameObject& food, int score, int exp) override;
    void ReportCheckpoint(GameObject& where) override;
    bool ReportHazard(GameObject& hazard) override;
    void ReportSmash(int gain) override;
    void AddScore(int points) override;
    void ReportPlayerDeath(bool failsMission) override;
    void ShowPlayButtons(bool shown) override;
    void HoldTimer(bool held) override;
    GameObject* MainCamera() const override;
    bool FreeModeActive() const override { return isFreeModeActive; }
    Button* SkillButton() const override;
    Transform* PopupTemplate() const override;
    bool MissionHasEats() const override;
    std::span<const Ref<GameObject>> CreatureTemplates() const override;
    bool ArmsSpawnedInsects() const override;

    // --- Outcome and pause panels ---------------------------------------------------
    // Asks for a rewarded video; val is the reward it pays: 1 revive,
    // 2 double reward, 3 more time. Nothing happens unless it is watched.
    void WatchVideoForReviveAndReward(int val);
    // The rewarded video's callback: pays the pending reward.
    void videoWatched(bool watched);
    // Brings the dead shark back, for 1000 coins or after a video.
    void RevivePlayer(bool useCash);
    // Pays the success reward once more and shows the doubled score.
    void DoubleReward();
    // Sixty more seconds for a mission whose time ran out.
    void ResetTime();
    void Pause();
    void Resume();
    // Records the level won and goes back to the level selection.
    void NextQuest();
    // Records the level won and goes to the main menu.
    void GotoHome();
    // Leaves for the main menu without recording anything.
    void PausetoHome();
    // Plays the same mission again from the start.
    void RetryQuest();
    // Opens this game's store page.
    void Rate();
    void RateNow();

    static constexpr int kRevivePrice = 1000;
    static constexpr double kReviveShare = 0.4;  // of maximum hit points and mana
    static constexpr float kMoreTime = 60;
    static constexpr float kPausedTimeScale = 0.001f;
    static constexpr const char* kRewardedPlacement = "GamePlay_Rewarded";
    // Missions whose revive puts the shark back at the mission's start.
    static bool RevivesAtStart(int missionIndex) {
        return missionIndex == 11 || missionIndex == 22;
    }

    // Timed sequences.
    Coroutine LoadQuest();
    Coroutine CutSceneController(int x);
    Coroutine CompleteQuest(float d);

    // "0" + minutes + ":" + seconds, seconds padded to two digits.
    static std::string TimerText(float seconds);
    // value + " - " + target.
    static std::string CounterText(int value, int target);
    static constexpr const char* kTimeUpText = "00 : 00";
    static constexpr const char* kFreeModeObjective = "Hunt, Eat & Kill & Increase your Level.";

    // The shark being played, or null when the index has none.
    GameObject* ActivePlayer() const override;
    // The mission being played, or null when the index lies outside the list.
    const Quests* CurrentMission() const;
    // The level the shark plays in: the copy spawned when the mission
    // started (what the player sees and touches), else the mission's own
    // level object.
    GameObject* PlayedLevel() const;
    // The close-up camera of the active shark (its GamePlay's OtherCam).
    GameObject* CloseUpCamera() const;

private:
    // Hides each counter panel, the timer, the running score and the pause
    // button's object that is showing.
    void HideGameUI();
    // Pays the score into the wallet.
    void PayScore();
    // Records the level just won with 2 or 3 stars (currentQuest is then
    // its 1-based number).
    void RecordWin();
    // Mission scaling of the shark's status, once its own start-up ran.
    Coroutine StrengthenForMission(int missionIndex);
    Coroutine StrengthenForFreeMode(int texture);
    static Coroutine TypeOut(Ref<Text> text, std::string line, bool withSound);
};

}  // namespace tf
