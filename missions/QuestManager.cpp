/*
 * Carries one gameplay scene from its creation to the payout. Awake picks the opening, and
 * LoadQuest or loadFreeMode then places the shark and shows the instruction panel; StartGame
 * spawns the level copy and lets play begin. From there the countdown in Update and the target
 * test in CheckQuestProgress decide the ending: success runs through CompleteQuest to
 * QuestCompleted, failure through QuestFail, which first offers a way back. Both endings pay
 * currentScore into the wallet, and temp, isCompleted and Failed keep them from overlapping. Panel
 * visibility is state too: several methods branch on which panel is showing, so hiding one can
 * change the logic.
 */
#include "missions/QuestManager.h"

#include <algorithm>
#include <cmath>

#include "ads/AdsManager.h"
#include "anim/Animator.h"
#include "audio/AudioListener.h"
#include "audio/AudioSource.h"
#include "game_flow/GlobalAccess.h"
#include "game_flow/PrefKeys.h"
#include "game_flow/StorePage.h"
#include "missions/GamePlay.h"
#include "player/StatusC.h"
#include "prefs/PlayerPrefs.h"
#include "progression/LevelManger.h"
#include "scene/SceneManager.h"
#include "ui/Image.h"
#include "world/AIsetC.h"

namespace tf {

namespace {
void Write(const Ref<Text>& text, std::string value) {
    if (text) {
        text->text = std::move(value);
    }
}
// The object a text sits in (the score display, the caption box).
GameObject* ParentObject(const Ref<Text>& text) {
    // A text without a parent stands for itself, so callers can show or hide the result without
    // knowing how the scene nests it. Null comes back only when the text is not set.
    if (!text) {
        return nullptr;
    }
    Transform* parent = text->transform().parent();
    return parent ? &parent->gameObject() : &text->gameObject();
}
GameObject* ButtonObject(const Ref<Button>& button) {
    // Gives the object so that the whole button can be hidden; SetInteractable leaves it visible
    // and only changes whether it can be pressed.
    return button ? &button->gameObject() : nullptr;
}
void SetInteractable(const Ref<Button>& button, bool value) {
    if (button) {
        button->interactable = value;
    }
}

}  // namespace

// ---------------------------------------------------------------------------
// Helpers

std::string QuestManager::TimerText(float seconds) {
    // 125 seconds give m = 2 and s = 5, shown as "02:05". Both parts are floored, so a fraction of
    // a second never rounds the display up.
    int m = static_cast<int>(std::floor(seconds / 60.f));
    int s = static_cast<int>(std::floor(std::fmod(seconds, 60.f)));
    return "0" + std::to_string(m) + (s >= 10 ? ":" : ":0") + std::to_string(s);
}

std::string QuestManager::CounterText(int value, int target) {
    return std::to_string(value) + " - " + std::to_string(target);
}

GameObject* QuestManager::ActivePlayer() const {
    // The index comes from stored preferences and the list from the scene, so the two need not
    // agree. An empty list gives null for every index, which callers must handle.
    if (currentPlayer < 0 || currentPlayer >= static_cast<int>(Player.size())) {
        return nullptr;
    }
    return Player[currentPlayer].Get();
}

const Quests* QuestManager::CurrentMission() const {
    // An index of -1 is a normal value here: it is what a stored level of 0 becomes in Awake.
    if (currentQuest < 0 || currentQuest >= static_cast<int>(Quest.size())) {
        return nullptr;
    }
    return &Quest[currentQuest];
}

GameObject* QuestManager::PlayedLevel() const {
    // currentLevel is filled by StartGame, so before play starts the answer is the mission's own
    // level object.
    if (currentLevel) {
        return currentLevel.Get();
    }
    const Quests* mission = CurrentMission();
    return mission ? mission->Level.Get() : nullptr;
}

GameObject* QuestManager::CloseUpCamera() const {
    GameObject* shark = ActivePlayer();
    if (!shark) {
        return nullptr;
    }
    // Awake and the load ask for this camera before they activate the shark, hence the argument
    // true, which takes inactive children into the search.
    auto* gamePlay = shark->GetComponentInChildren<GamePlay>(true);
    return gamePlay ? gamePlay->OtherCam.Get() : nullptr;
}

void QuestManager::HideGameUI() {
    // The first four entries are panels; the score goes by its parent and the pause button by its
    // own object. LoadQuest shows the last two again, StartGame the panels the mission needs.
    for (GameObject* go : {EatsPnl.Get(), TargetPnl.Get(), TimePnl.Get(), killsPnl.Get(),
                           ParentObject(CurrentScore), ButtonObject(pauseBtn)}) {
        if (go && go->activeSelf()) {
            go->SetActive(false);
        }
    }
}

void QuestManager::PayScore() {
    // Adds to the wallet without clearing currentScore, so each call pays the full amount again.
    // QuestFail relies on its flags to pay once, while DoubleReward uses the repeat on purpose.
    GlobalAccess::SetCurrentCoinAmount(GlobalAccess::CurrentCoinAmount() + currentScore);
}

// ---------------------------------------------------------------------------
// Creation

void QuestManager::Awake() {
    // The same object is published twice: under its own type, and as the MissionHub through which
    // the rest of the game reports.
    ins = this;
    MissionHub::ins = this;
    currentPlayer = GlobalAccess::CurrentPlayer();
    if (currentPlayer < 0 || currentPlayer >= static_cast<int>(Player.size())) {
        // A shark the shop sells that this scene has no model for plays as
        // the first one rather than leaving the player without a shark.
        Log::Warning("QuestManager: no shark " + std::to_string(currentPlayer) +
                     " in this scene; playing shark 0");
        currentPlayer = 0;
    }
    // Must follow the index correction above, because CloseUpCamera looks the shark up through
    // currentPlayer.
    Show(CloseUpCamera(), false);

    if (!MainCam) {
        MainCam = GameObject::FindWithTag("MainCamera");
    }
    if (!MapScript) {
        MapScript = FindObjectOfType<MapController>();
    }

    Show(QuestEndPanel, false);
    // A stored level of INT_MIN must not wrap; any level below 1 is no quest.
    currentQuest = std::max(PlayerPrefs::GetInt(PrefKeys::CurrentLevel), 0) - 1;
    // Stored levels count from 1 and missions from 0: level 5 gives index 4, and level 0 gives -1.
    // ForLevel is used as the index directly, with no subtraction.
    if (TestingMode) {
        currentQuest = ForLevel;
    }

    enemyDead = 0;
    objectDestroyed = 0;
    currentScore = 0;
    // The button stays unpressable until StartGame enables it, so the game cannot be paused while
    // the instructions are still up.
    SetInteractable(pauseBtn, false);
    Show(EatsPnl, false);
    Show(killsPnl, false);
    Show(TargetPnl, false);
    Show(TimePnl, false);
    Screen::orientation = "LandscapeLeft";
    HideGameUI();

    // Tested before the tutorial and the mission list, so free mode starts even when neither the
    // tutorial is done nor a valid mission is stored.
    if (PlayerPrefs::GetInt(PrefKeys::FreeMode) == 1) {
        loadFreeMode();
        return;
    }
    // A mission entered without a level chosen ("CurrentLevel" 0, as after
    // the tutorial on a first start) plays level 1. A testing set-up plays
    // exactly the mission it names.
    if (!TestingMode) {
        currentQuest = std::max(currentQuest, 0);
    }
    // Any value other than 1 counts as tutorial not done. Awake then stops with the tutorial panel
    // up and starts no mission load.
    if (PlayerPrefs::GetInt(PrefKeys::Tutorial) != 1) {
        Show(TutorialPnl, true);
        return;
    }
    const Quests* mission = CurrentMission();
    if (!mission) {
        Log::Warning("QuestManager: no mission " + std::to_string(currentQuest) +
                     " in the mission list");
        return;
    }
    if (mission->hasCutScene == HasCutScene::NoCutSceneAvailable) {
        StartCoroutine(LoadQuest());
        return;
    }
    // The first cut scene for this mission opens it. A mission marked for a
    // cut scene that has none still loads, so the player is not left on an
    // empty screen.
    for (size_t x = 0; x < CutScenes.size(); ++x) {
        // UseInLevel is compared with the mission index, which counts from 0, not with the level
        // number.
        if (CutScenes[x].UseInLevel == currentQuest) {
            inCutScene = true;
            StartCoroutine(CutSceneController(static_cast<int>(x)));
            return;
        }
    }
    Log::Warning("QuestManager: mission " + std::to_string(currentQuest) +
                 " has no cut scene; loading it without one");
    StartCoroutine(LoadQuest());
}

void QuestManager::Start() {
    Show(mapPnl, false);
}

// ---------------------------------------------------------------------------
// Mission load

Coroutine QuestManager::TypeOut(Ref<Text> text, std::string line, bool withSound) {
    if (text) {
        text->text = line;
        text->text.clear();
    }
    size_t i = 0;
    while (i < line.size()) {
        // One character at a time, keeping multi-byte characters whole.
        size_t next = i + 1;
        // In UTF-8 the following bytes of a character have the top bits 10. A two-byte character
        // such as C3 A9 thus moves next to i + 2, and the text never holds half a character.
        while (next < line.size() && (static_cast<unsigned char>(line[next]) & 0xC0) == 0x80) {
            ++next;
        }
        // Checked again in each round because the text can be destroyed during the wait. The loop
        // keeps its pace without a text, so a coroutine waiting on it still resumes after the same
        // number of steps.
        if (text) {
            text->text.append(line, i, next - i);
            if (withSound) {
                if (auto* sound = text->GetComponent<AudioSource>()) {
                    sound->Play();
                }
            }
        }
        i = next;
        co_await WaitForSeconds(0.01f);
    }
}

Coroutine QuestManager::LoadQuest() {
    const int index = currentQuest;
    const Quests* mission = CurrentMission();
    // The mission, the shark and the level are all checked before anything is changed, so a failed
    // load leaves the scene as Awake set it up.
    if (!mission) {
        Log::Warning("QuestManager: no mission " + std::to_string(index) + " to load");
        co_return;
    }
    GameObject* shark = ActivePlayer();
    if (!shark) {
        Log::Error("QuestManager: no shark " + std::to_string(currentPlayer) + " in Player");
        co_return;
    }
    if (!mission->Level) {
        Log::Error("QuestManager: mission " + std::to_string(index) + " has no Level");
        co_return;
    }

    // Undoes HideGameUI from Awake for the score display and the pause button. The counter panels
    // stay hidden until StartGame knows which one the mission uses.
    if (GameObject* display = ParentObject(CurrentScore); display && !display->activeSelf()) {
        display->SetActive(true);
    }
    if (GameObject* pause = ButtonObject(pauseBtn); pause && !pause->activeSelf()) {
        pause->SetActive(true);
    }
    Show(QuestPanel, false);
    currentScore = 0;
    // RetryQuest reloads the scene without touching the time scale, so after a retry from the
    // pause panel this brings it back from 0.001.
    Time::timeScale = 1;

    // Index 0 has no predecessor, hence the first test. For later missions the previous level
    // object is switched off so that it does not stand in the scene beside the new one.
    if (index > 0 && Quest[index - 1].Level) {
        Quest[index - 1].Level->SetActive(false);
    }

    textureValue = PlayerPrefs::GetInt(PrefKeys::SetTexture, 0);
    HatNo = PlayerPrefs::GetInt(PrefKeys::SetHat, 0);
    GlassesNo = PlayerPrefs::GetInt(PrefKeys::SetGlasses, 0);

    // The level object's own transform serves as the shark's start. RevivePlayer goes back to the
    // same place in the missions that RevivesAtStart names.
    const Transform& start = mission->Level->transform();
    shark->transform().SetPosition(start.position());
    shark->transform().SetRotation(start.rotation());
    if (MapScript) {
        MapScript->SetPlayer(&shark->transform());
    }
    shark->SetActive(true);
    Log::Info("Quest Loaded");

    // The close-up camera takes over while the instructions are read; StartGame switches back to
    // the main camera.
    Show(MainCam, false);
    Show(CloseUpCamera(), true);
    Show(GameBtns, false);

    // Must be set before the next call: StrengthenForMission reads status one frame later and does
    // nothing if it is null.
    status = shark->GetComponent<StatusC>();
    StartCoroutine(StrengthenForMission(index));

    Show(InstructionPanel, true);
    // Copied so that the typing, which spans many frames, works on its own string.
    std::string objective = mission->Objective;
    co_await TypeOut(InstructionalDiscription, std::move(objective), true);

    // Cleared only once the objective is fully typed. CheckQuestProgress can start a completion
    // only while temp is false.
    temp = false;
    isCompleted = false;
}

// The status computes its effective attack when it first runs, which would
// wipe a bonus given before that; the scaling therefore waits one frame, by
// which the shark (activated by the load) has run its start-up.
Coroutine QuestManager::StrengthenForMission(int missionIndex) {
    co_await NextFrame();
    // Tested after the wait, because the shark can be destroyed during that frame.
    if (!status) {
        co_return;
    }
    status->mana = static_cast<float>(status->maxMana);
    // Mission index 4 adds 7 attack and 20 maximum health; index 0 adds 3 attack and no health.
    // These are additions to the current values, so running this twice on one shark would add the
    // bonus twice.
    status->addAtk += missionIndex + 3;
    status->maxHealth += 5 * missionIndex;
    // Comes after the maximum is raised, so the shark starts with the bonus health filled in as
    // well.
    status->health = status->maxHealth;
}

Coroutine QuestManager::StrengthenForFreeMode(int texture) {
    co_await NextFrame();
    if (!status) {
        co_return;
    }
    // Skin 3 adds 15 attack and 135 maximum mana; skin 0 adds nothing. The caller limits the
    // number to kMaxSkinIndex, so the most these lines add is 500 and 4500.
    status->addAtk += 5 * texture;
    status->maxMana += 45 * texture;
    status->mana = static_cast<float>(status->maxMana);
    status->health = status->maxHealth;
}

void QuestManager::loadFreeMode() {
    isFreeModeActive = true;
    Show(QuestPanel, false);
    currentScore = 0;
    Time::timeScale = 1;

    GameObject* shark = ActivePlayer();
    if (!shark) {
        Log::Error("QuestManager: no shark " + std::to_string(currentPlayer) + " in Player");
        return;
    }
    shark->SetActive(true);
    // Without a FreeMode object the shark stays where the scene placed it.
    if (FreeMode) {
        shark->transform().SetPosition(FreeMode->transform().position());
        shark->transform().SetRotation(FreeMode->transform().rotation());
    }
    // Free mode runs without the minimap.
    if (MapScript) {
        MapScript->SetPlayer(&shark->transform());
        MapScript->gameObject().SetActive(false);
    }

    Show(MainCam, false);
    Show(CloseUpCamera(), true);
    Show(GameBtns, false);

    status = shark->GetComponent<StatusC>();
    // Skins are a handful; a wild stored number must not overflow the bonuses.
    StartCoroutine(StrengthenForFreeMode(
        std::clamp(PlayerPrefs::GetInt(PrefKeys::SetTexture, 0), 0, kMaxSkinIndex)));

    Show(InstructionPanel, true);
    // GetChild(0) needs at least one child, so the count is tested first.
    if (InstructionPanel && InstructionPanel->transform().childCount() > 0) {
        InstructionPanel->transform().GetChild(0)->gameObject().SetActive(true);
    }
    Show(ButtonObject(pauseBtn), true);
    temp = false;
    isCompleted = false;
}

// ---------------------------------------------------------------------------
// Cut scenes

Coroutine QuestManager::CutSceneController(int x) {
    if (x < 0 || x >= static_cast<int>(CutScenes.size())) {
        co_return;
    }
    // The rig and the caption are copied out because the sequence runs over many frames; after
    // this point it no longer reads the list.
    Ref<GameObject> rig = CutScenes[x].CutScene;
    std::string caption = CutScenes[x].Description;

    Time::timeScale = 1;
    Show(MainCam, false);
    Show(GameBtns, false);
    Show(rig, true);
    Show(ParentObject(CutSceneText), true);

    co_await TypeOut(CutSceneText, std::move(caption), false);
    co_await WaitForSeconds(5);

    Show(ParentObject(CutSceneText), false);
    Show(rig, false);
    Show(MainCam, true);
    Show(GameBtns, false);
    // Awaited rather than started separately, so the load begins only after the cut scene has been
    // put away. It turns off the main camera shown just above and moves to the close-up.
    co_await LoadQuest();
}

// ---------------------------------------------------------------------------
// Play

void QuestManager::StartGame() {
    Log::Info("Game Started");
    Show(InstructionPanel, false);
    Show(QuestPanel, true);
    Show(CloseUpCamera(), false);

    // Free mode shows no counter panel and no timer, and it spawns no level copy, so PlayedLevel
    // keeps returning the mission's own level object there.
    if (isFreeModeActive) {
        Log::Info("Free Mode");
        Show(FreeMode, true);
        Write(QuestDiscription, kFreeModeObjective);
    } else {
        const Quests* mission = CurrentMission();
        if (!mission) {
            Log::Warning("QuestManager: no mission " + std::to_string(currentQuest) + " to start");
            return;
        }
        if (mission->Level) {
            Transform* parent =
                levelInstantiatePoint ? &levelInstantiatePoint->transform() : nullptr;
            // The mission's level object is the template and the copy is what gets played. Keeping
            // the copy in currentLevel makes PlayedLevel return it from now on.
            GameObject* copy = Instantiate(*mission->Level, parent, false);
            currentLevel = copy;
            Show(copy, true);
        }
        Write(QuestDiscription, mission->Objective);
        Show(NavigationCanvs, true);

        // One counter panel at most is shown, with kills before eats before targets. The choice
        // affects the display only: CheckQuestProgress still requires every target the mission
        // sets.
        if (mission->KillsInLevel > 0) {
            Show(killsPnl, true);
        } else if (mission->EatsInLevel > 0) {
            Show(EatsPnl, true);
        } else if (mission->ObjectsDestroyInLevel > 0 || mission->CheckPointsInLevel > 0) {
            Show(TargetPnl, true);
        }
        // An untimed mission leaves timeLeft at its starting 30, which the success test needs
        // because it asks for time above zero.
        if (mission->TimeToComplete > 0) {
            timeLeft = mission->TimeToComplete;
            Write(C_Time, TimerText(timeLeft));
            Show(TimePnl, true);
            pauseTime = false;
        } else {
            Show(TimePnl, false);
        }
    }

    Show(mapPnl, true);
    // The tag was withheld during the instructions; giving it here, after the level copy exists,
    // opens the shark to the enemies.
    TagPlayer(true);
    Show(MainCam, true);
    Show(GameBtns, true);
    OkPressed = true;
    SetInteractable(pauseBtn, true);
    // Fills the score and counter texts with their starting values. A mission whose targets are
    // all zero also passes the test here and completes at once.
    CheckQuestProgress();
}

void QuestManager::Update() {
    // The visible timer panel is part of the condition, so HideGameUI also stops the countdown.
    if (isFreeModeActive || !IsShown(TimePnl)) {
        return;
    }
    const Quests* mission = CurrentMission();
    if (!mission || mission->TimeToComplete <= 0) {
        return;
    }
    // Each flag holds the clock for its own reason: time already used up, an explicit hold,
    // instructions still open, mission won, mission lost for good.
    if (timeLeft <= 0 || pauseTime || !OkPressed || isCompleted || Failed) {
        return;
    }
    timeLeft -= Time::deltaTime;
    Write(C_Time, TimerText(timeLeft));
    // The time is up as soon as less than one second remains: 0.9 floors to 0. Setting it to
    // exactly 0 blocks the success test and makes QuestFail offer more time.
    if (std::floor(timeLeft) <= 0) {
        timeLeft = 0;
        // Set before QuestFail, so the clock stays held while the offer is open; ResetTime
        // releases it.
        pauseTime = true;
        Write(C_Time, kTimeUpText);
        QuestFail();
    }
}

void QuestManager::CheckQuestProgress() {
    // Written before the early returns, so the score stays current in free mode and the tutorial
    // as well.
    Write(CurrentScore, std::to_string(currentScore));
    if (isFreeModeActive || IsShown(TutorialPnl)) {
        return;
    }
    const Quests* mission = CurrentMission();
    if (!mission) {
        return;
    }
    if (IsShown(EatsPnl)) {
        Write(C_Eats, CounterText(eatCount, mission->EatsInLevel));
    }
    if (IsShown(TargetPnl)) {
        if (mission->ObjectsDestroyInLevel > 0) {
            Write(C_Target, CounterText(objectDestroyed, mission->ObjectsDestroyInLevel));
        }
        // Both kinds of target share one text. In a mission that has both, the checkpoint count is
        // written last and is the one seen.
        if (mission->CheckPointsInLevel > 0) {
            Write(C_Target, CounterText(checkPoints, mission->CheckPointsInLevel));
        }
    }
    if (IsShown(killsPnl)) {
        Write(C_Kills, CounterText(enemyDead, mission->KillsInLevel));
    }

    // Unused targets are 0 and therefore always met. With 5 kills and 2 wrecks required, 5 and 1
    // do not pass. Requiring time above zero keeps a late report from winning after the clock ran
    // out.
    bool targetsMet = enemyDead >= mission->KillsInLevel &&
                      objectDestroyed >= mission->ObjectsDestroyInLevel && timeLeft > 0 &&
                      eatCount >= mission->EatsInLevel &&
                      checkPoints >= mission->CheckPointsInLevel;
    if (targetsMet && !temp && !Failed) {
        // Set before the coroutine starts, so further reports during the closing delay cannot
        // begin a second completion.
        temp = true;
        Show(NavigationCanvs, false);
        StartCoroutine(CompleteQuest(1.5f));
    }
}

Coroutine QuestManager::CompleteQuest(float d) {
    Show(GameBtns, false);
    Show(mapPnl, false);
    Show(killsPnl, false);
    Show(EatsPnl, false);
    Show(TargetPnl, false);
    TagPlayer(false);
    // The payment at the end must happen once per mission, so a second run stops here before it
    // reaches QuestCompleted.
    if (isCompleted) {
        co_return;
    }
    HideGameUI();
    // Set before the waits: from here QuestFail returns at once, so a death during the closing
    // scene cannot turn the win into a failure.
    isCompleted = true;
    TagPlayer(false);
    co_await WaitForSeconds(d);

    Show(MainCam, false);
    Show(CloseUpCamera(), true);
    co_await WaitForSeconds(4);

    QuestCompleted();
}

void QuestManager::QuestCompleted() {
    Show(GameplayBanner, false);
    // A failure offer still up when the targets were met goes with the
    // success, so that no decline can pay the score a second time.
    Show(RevivePanel, false);
    Show(ResetTimePnl, false);

    // True for every mission but the last: in a list of 30, indexes 0 to 28 come here and 29 takes
    // the other branch.
    if (currentQuest < static_cast<int>(Quest.size()) - 1) {
        SetInteractable(pauseBtn, false);
        Show(SuccessPanel, true);
        currentScore += Random::Range(100, 300);
    } else {
        // The last mission ends the campaign.
        Show(QuestEndPanel, true);
        currentScore += 1000;
    }
    // Runs after the bonus is added, so the wallet receives what the panel shows: a score of 250
    // with a bonus of 150 pays 400.
    PayScore();
    Write(scoreOnSuccess, std::to_string(currentScore));
    HideGameUI();
}

void QuestManager::QuestFail() {
    // A mission that failed for good, or that completed, has had its outcome
    // paid; later deaths or presses change nothing.
    if (Failed || isCompleted) {
        return;
    }
    Show(GameplayBanner, false);

    // The visible panel tells which stage this call belongs to. An open revive offer means it was
    // turned down, so the failure becomes final.
    if (IsShown(RevivePanel)) {
        // The revive was declined (or the time ran out while it was offered).
        Show(RevivePanel, false);
        Show(ResetTimePnl, false);
        Show(FailurePanel, true);
        Write(scoreOnFail, std::to_string(currentScore));
        Write(scoreOnSuccess, std::to_string(currentScore));
        // Blocks later calls at the top of this method, so the payment below happens once.
        Failed = true;
        HideGameUI();
        PayScore();
    } else if (!IsShown(ResetTimePnl)) {
        // First stage: offer a way back; nothing is paid yet.
        const Quests* mission = CurrentMission();
        // A timed mission that ran out has timeLeft at 0 and gets the offer of more time. A death
        // with 20 seconds left, an untimed mission or free mode gets the revive offer instead.
        bool offerTime =
            !isFreeModeActive && mission && mission->TimeToComplete > 0 && timeLeft < 1;
        Show(offerTime ? ResetTimePnl : RevivePanel, true);
        Show(FailurePanel, false);
        // Enemies let go of the shark while the offer is open. RevivePlayer gives the tag back.
        TagPlayer(false);
        Show(mapPnl, false);
        Show(GameBtns, false);
        Show(QuestPanel, false);
        if (isFreeModeActive) {
            saveData();
        }
    } else {
        // More time was declined.
        Show(ResetTimePnl, false);
        Show(FailurePanel, true);
        Write(scoreOnFail, std::to_string(currentScore));
        Failed = true;
        PayScore();
    }
}

void QuestManager::GainExp(int exp) {
    // status is null until a load has found the shark, so experience that arrives earlier is
    // dropped.
    if (isFreeModeActive && status) {
        status->gainEXP(exp);
    }
}

void QuestManager::TagPlayer(bool val) {
    GameObject* shark = ActivePlayer();
    if (!shark) {
        return;
    }
    shark->SetTag(val ? "Player" : "Untagged");
    if (val) {
        return;
    }
    // Removing the tag does not release enemies that already hold the shark as their target, so
    // each one has its target cleared here.
    for (const Ref<GameObject>& enemy : GameObject::FindGameObjectsWithTag("Enemy")) {
        if (enemy) {
            if (auto* ai = enemy->GetComponent<AIsetC>()) {
                ai->followTarget = nullptr;
            }
        }
    }
}

void QuestManager::QuestPnlController() {
    if (!QuestPanel) {
        return;
    }
    if (auto* animator = QuestPanel->GetComponent<Animator>()) {
        animator->SetBool("Open", !animator->GetBool("Open"));
    }
}

void QuestManager::saveData() {
    if (!status) {
        return;
    }
    PlayerPrefs::SetInt(PrefKeys::Level, status->level);
    PlayerPrefs::SetInt(PrefKeys::HP, status->maxHealth);
    PlayerPrefs::SetInt(PrefKeys::MP, status->maxMana);
    PlayerPrefs::SetInt(PrefKeys::Exp, status->exp);
    PlayerPrefs::SetInt(PrefKeys::MaxExp, status->maxExp);
}

// ---------------------------------------------------------------------------
// Outcome and pause panels

void QuestManager::WatchVideoForReviveAndReward(int val) {
    // Stored before the request because the callback carries only whether the video was watched;
    // videoWatched reads the kind of reward from here.
    ad = val;
    reward = true;
    AdsManager* ads = AdsManager::Instance.Get();
    if (!ads) {
        Log::Warning("QuestManager: no AdsManager to show a rewarded video");
        return;
    }
    // The callback holds a Ref instead of the bare pointer, so it can find out that this object
    // was destroyed while the video ran.
    Ref<QuestManager> self = this;
    ads->ShowRewardedVideoAd(
        [self](bool watched) {
            // The scene may be gone by the time the reward arrives.
            if (QuestManager* q = self.Get()) {
                q->videoWatched(watched);
            }
        },
        kRewardedPlacement);
}

void QuestManager::videoWatched(bool watched) {
    if (!watched) {
        return;
    }
    if (ad == 3) {
        ResetTime();
    } else if (ad == 2) {
        DoubleReward();
    } else if (ad == 1) {
        RevivePlayer(false);
    }
    reward = false;
}

void QuestManager::RevivePlayer(bool useCash) {
    GameObject* shark = ActivePlayer();
    // Checked before the price is taken, so no coins are spent when there is no shark to bring
    // back.
    if (!shark || !status) {
        Log::Warning("QuestManager: no shark to revive");
        return;
    }
    TotalScore = GlobalAccess::CurrentCoinAmount();
    if (useCash) {
        // Exactly 1000 coins are enough and leave 0. With fewer, the message appears and the
        // revive offer stays open.
        if (TotalScore < kRevivePrice) {
            Show(notEnoughCoins, true);
            return;
        }
        GlobalAccess::SetCurrentCoinAmount(TotalScore - kRevivePrice);
        TotalScore = GlobalAccess::CurrentCoinAmount();
    }

    // Rounded down: a maximum of 128 gives floor(51.2) = 51 points. The amounts are shares of the
    // current maximum, mission bonuses included.
    const int hp = static_cast<int>(std::floor(status->maxHealth * kReviveShare));
    const int mp = static_cast<int>(std::floor(status->maxMana * kReviveShare));
    if (const Quests* mission = CurrentMission();
        mission && mission->Level && RevivesAtStart(currentQuest)) {
        shark->transform().SetPosition(mission->Level->transform().position());
        shark->transform().SetRotation(mission->Level->transform().rotation());
    }
    status->Heal(hp, mp);
    status->dead = false;
    shark->SetTag("Player");

    // An attack button that is only partly filled becomes full and pressable, so the revived shark
    // can use it at once. A full one is left alone.
    if (EnergyBallAttackBtn) {
        if (auto* image = EnergyBallAttackBtn->GetComponent<Image>();
            image && image->fillAmount() < 1) {
            image->SetFillAmount(1);
            EnergyBallAttackBtn->interactable = true;
        }
    }

    SetInteractable(pauseBtn, true);
    Show(RevivePanel, false);
    if (auto* animator = shark->GetComponentInChildren<Animator>(true)) {
        animator->SetTrigger("Revive");
    }
    Show(GameBtns, true);
    Show(mapPnl, true);
}

void QuestManager::DoubleReward() {
    // Paying comes before doubling. QuestCompleted already paid 400; this pays 400 more and then
    // shows 800. Doubling first would bring the total to 1200.
    PayScore();
    currentScore *= 2;
    Write(scoreOnSuccess, std::to_string(currentScore));
    // The button goes away after use, because each further press would pay again.
    Show(ButtonObject(DblRwrd), false);
}

void QuestManager::ResetTime() {
    // Added to what is left: after a timeout that is 0 + 60. Update counts down again only because
    // pauseTime is cleared below as well.
    timeLeft += kMoreTime;
    SetInteractable(pauseBtn, true);
    pauseTime = false;
    Show(ResetTimePnl, false);
    Show(GameBtns, true);
    Show(mapPnl, true);
}

void QuestManager::Pause() {
    Show(GameplayBanner, false);
    AudioListener::SetVolume(0);
    if (AdsManager* ads = AdsManager::Instance.Get()) {
        ads->ShowMrec();
    }
    // Slowed almost to a stop rather than set to 0. Each way out that stays in play or goes to a
    // menu sets it back to 1.
    Time::timeScale = kPausedTimeScale;
    Show(pausePanel, true);
    SetInteractable(pauseBtn, false);
    Show(mapPnl, false);
    Show(GameBtns, false);
    // Enemies drop their target during the pause; Resume gives the tag back, and with it the
    // chance to be hunted again.
    TagPlayer(false);
}

void QuestManager::Resume() {
    Time::timeScale = 1;
    AudioListener::SetVolume(1);
    if (AdsManager* ads = AdsManager::Instance.Get()) {
        ads->HideMrec();
    }
    Show(GameplayBanner, true);
    Show(mapPnl, true);
    Show(GameBtns, true);
    TagPlayer(true);
    SetInteractable(pauseBtn, true);
    Show(pausePanel, false);
}

void QuestManager::RecordWin() {
    LevelManger* levels = LevelManger::ins.Get();
    if (!levels) {
        Log::Warning("QuestManager: no LevelManger to record the level");
        return;
    }
    // Callers raise currentQuest first, so the level won is passed by its number counted from 1:
    // index 4 is recorded as level 5.
    levels->LevelCompleted(Random::Range(2, 4), currentQuest);
}

void QuestManager::NextQuest() {
    OkPressed = false;
    // Must come before RecordWin, which expects the level number rather than the index.
    currentQuest += 1;
    Show(SuccessPanel, false);
    temp = false;
    Time::timeScale = 1;
    RecordWin();
    SceneManager::LoadScene("LevelSelection");
}

void QuestManager::GotoHome() {
    Time::timeScale = 1;
    if (AdsManager* ads = AdsManager::Instance.Get()) {
        ads->HideMrec();
    }
    currentQuest += 1;
    RecordWin();
    SceneManager::LoadScene("MainMenu");
}

void QuestManager::PausetoHome() {
    Time::timeScale = 1;
    // Pause mutes the listener, so the sound is turned back on before the menu opens.
    AudioListener::SetVolume(1);
    if (AdsManager* ads = AdsManager::Instance.Get()) {
        ads->HideMrec();
    }
    Show(FailurePanel, false);
    Show(SuccessPanel, false);
    SceneManager::LoadScene("MainMenu");
}

void QuestManager::RetryQuest() {
    SceneInfo active = SceneManager::GetActiveScene();
    if (active.IsValid()) {
        // Reloading runs Awake again, which reads the stored level anew. Nothing has written a new
        // one here, so the same mission comes up.
        SceneManager::LoadScene(active.name);
    }
    AudioListener::SetVolume(1);
}

void QuestManager::Rate() {
    Application::OpenURL(StorePageUrl());
}

void QuestManager::RateNow() {
    Rate();
}

// ---------------------------------------------------------------------------

void QuestManager::Reflect(TypeBuilder<QuestManager>& t) {
    // The first group holds the references and settings that the scene supplies; the group further
    // down holds values that change during play.
    TF_FIELD(t, TestingMode);
    TF_FIELD(t, ForLevel);
    TF_FIELD(t, levelInstantiatePoint);
    TF_FIELD(t, Player);
    TF_FIELD(t, Quest);
    TF_FIELD(t, Fishes);
    TF_FIELD(t, Friends);
    TF_FIELD(t, mapPnl);
    TF_FIELD(t, FreeMode);
    TF_FIELD(t, InstructionPanel);
    TF_FIELD(t, QuestPanel);
    TF_FIELD(t, SuccessPanel);
    TF_FIELD(t, QuestEndPanel);
    TF_FIELD(t, MainCanvas);
    TF_FIELD(t, PopUpCanvas);
    TF_FIELD(t, pausePanel);
    TF_FIELD(t, RevivePanel);
    TF_FIELD(t, FailurePanel);
    TF_FIELD(t, MainCam);
    TF_FIELD(t, GameBtns);
    TF_FIELD(t, EatsPnl);
    TF_FIELD(t, TargetPnl);
    TF_FIELD(t, killsPnl);
    TF_FIELD(t, TimePnl);
    TF_FIELD(t, ResetTimePnl);
    TF_FIELD(t, TutorialPnl);
    TF_FIELD(t, NavigationCanvs);
    TF_FIELD(t, QuestDiscription);
    TF_FIELD(t, InstructionalDiscription);
    TF_FIELD(t, C_Kills);
    TF_FIELD(t, C_Eats);
    TF_FIELD(t, C_Target);
    TF_FIELD(t, C_Time);
    TF_FIELD(t, scoreOnSuccess);
    TF_FIELD(t, scoreOnFail);
    TF_FIELD(t, CurrentScore);
    TF_FIELD(t, CutSceneText);
    TF_FIELD(t, pauseBtn);
    TF_FIELD(t, resumeBtn);
    TF_FIELD(t, nextLevelBtn);
    TF_FIELD(t, EnergyBallAttackBtn);
    TF_FIELD(t, DblRwrd);
    TF_FIELD(t, MapScript);
    TF_FIELD(t, Environment);
    TF_FIELD(t, CutScenes);
    TF_FIELD(t, notEnoughCoins);
    TF_FIELD(t, GameplayBanner);

    // Run-time state, readable by bot checks and the inspector.
    TF_FIELD(t, currentQuest);
    TF_FIELD(t, status);
    TF_FIELD(t, enemyDead);
    TF_FIELD(t, checkPoints);
    TF_FIELD(t, objectDestroyed);
    TF_FIELD(t, eatCount);
    TF_FIELD(t, timeLeft);
    TF_FIELD(t, temp);
    TF_FIELD(t, isCompleted);
    TF_FIELD(t, Failed);
    TF_FIELD(t, isFreeModeActive);
    TF_FIELD(t, currentScore);
    TF_FIELD(t, currentPlayer);
    TF_FIELD(t, OkPressed);
    TF_FIELD(t, pauseTime);
    TF_FIELD(t, skybox);
    TF_FIELD(t, textureValue);
    TF_FIELD(t, HatNo);
    TF_FIELD(t, GlassesNo);
    TF_FIELD(t, TotalScore);
    TF_FIELD(t, CurrentScene);
    TF_FIELD(t, inCutScene);
    TF_FIELD(t, currentLevel);
    TF_FIELD(t, ad);
    TF_FIELD(t, reward);

    // The string is the name an operation is registered under and is separate from the C++ name,
    // so renaming a method does not change it by itself.
    t.Op("StartGame", &QuestManager::StartGame);
    t.Op("CheckQuestProgress", &QuestManager::CheckQuestProgress);
    t.Op("GainExp", &QuestManager::GainExp);
    t.Op("QuestFail", &QuestManager::QuestFail);
    t.Op("QuestCompleted", &QuestManager::QuestCompleted);
    t.Op("TagPlayer", &QuestManager::TagPlayer);
    t.Op("QuestPnlController", &QuestManager::QuestPnlController);
    t.Op("saveData", &QuestManager::saveData);
    t.Op("WatchVideoForReviveAndReward", &QuestManager::WatchVideoForReviveAndReward);
    t.Op("videoWatched", &QuestManager::videoWatched);
    t.Op("RevivePlayer", &QuestManager::RevivePlayer);
    t.Op("ResetTime", &QuestManager::ResetTime);
    t.Op("Pause", &QuestManager::Pause);
    t.Op("Resume", &QuestManager::Resume);
    t.Op("NextQuest", &QuestManager::NextQuest);
    t.Op("GotoHome", &QuestManager::GotoHome);
    t.Op("PausetoHome", &QuestManager::PausetoHome);
    t.Op("RetryQuest", &QuestManager::RetryQuest);
    t.Op("Rate", &QuestManager::Rate);
    t.Op("RateNow", &QuestManager::RateNow);
}
TF_REGISTER(QuestManager)

}  // namespace tf

// Placed outside the namespace, hence the full name. The static reference belongs to no single
// scene; Awake points it at the newest controller.
TF_ENGINE_STATIC(tf::QuestManager::ins)
