/*
 * Plays the choices open to a player once a mission is won, lost or paused, and checks what each
 * leaves in the wallet, the shark, the panels, the scene and the stored progress. The fixture adds
 * a temporary content folder, a recording ad SDK and a level manager to the mission fixture. Tests
 * typically build a mission, bring it to a death, timeout or pause, then call the operation behind
 * a button. Videos take two steps: the game's request, then FinishVideo, which hands over the
 * reward. A last test checks the sandbox scene's button wiring.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "MissionFixture.h"
#include "ads/AdsManager.h"
#include "ads/MaxAdNetwork.h"
#include "ads_sdk/AdMediationSdk.h"
#include "anim/Animator.h"
#include "audio/AudioListener.h"
#include "core/Content.h"
#include "core/Settings.h"
#include "files/AtomicFile.h"
#include "progression/LevelManger.h"
#include "progression/ProgressFile.h"
#include "scene/SceneManager.h"
#include "ui/Image.h"

namespace tf {
namespace {

// Remembers what the game asked the ad SDK for.
class RecordingAdSdk : public IAdMediationSdk {
public:
    // The recorder writes into the caller's list, so a test can still read the calls after the SDK
    // object has been handed to Install.
    explicit RecordingAdSdk(std::vector<std::string>& calls) : calls_(calls) {}
    void SetSdkInitializedHandler(std::function<void()>) override {}
    // The handlers are dropped, so this SDK never reports back by itself; a reward arrives only
    // when a test calls FinishVideo.
    void SetHandlers(AdUnitFormat, AdFormatHandlers) override {}
    void SetSdkKey(std::string_view) override {}
    void InitializeSdk() override {}
    bool IsInitialized() const override { return true; }
    void SetBannerWidth(const std::string&, float) override {}
    void CreateAdView(AdUnitFormat, const std::string&, AdViewPosition) override {}
    // Entries are a verb and the format's name, such as "show MREC"; tests compare these strings
    // literally, so the wording is part of the contract.
    void ShowAdView(AdUnitFormat f, const std::string&) override {
        calls_.push_back("show " + std::string(AdUnitFormatName(f)));
    }
    void HideAdView(AdUnitFormat f, const std::string&) override {
        calls_.push_back("hide " + std::string(AdUnitFormatName(f)));
    }
    void LoadAd(AdUnitFormat, const std::string&) override {}
    // Always ready, because LoadAd does nothing here and no load could ever complete.
    bool IsAdReady(AdUnitFormat, const std::string&) const override { return true; }
    void ShowAd(AdUnitFormat f, const std::string&, const std::string&) override {
        calls_.push_back("play " + std::string(AdUnitFormatName(f)));
    }

private:
    std::vector<std::string>& calls_;
};

// A gameplay scene "Gameplay" of a build list that also holds the level
// selection and the main menu, with the ad service over a recording SDK
// (its adapter never starts: tests hand the reward over as it would) and a
// level manager.
class OutcomePanelsTest : public MissionTest {
protected:
    OutcomePanelsTest() {
        // The old root is kept before it is replaced, since the destructor has to put it back.
        oldRoot_ = Content::Root();
        Content::SetRoot(content_.Path());
        std::filesystem::create_directories(content_ / "scenes");
        for (const char* scene : {"Gameplay", "LevelSelection", "MainMenu"}) {
            // An empty object list is enough: the tests only need scenes that load and carry the
            // right name.
            std::ofstream(content_ / "scenes" / (std::string(scene) + ".json"))
                << R"({"objects": []})";
        }
        std::ofstream(content_ / "build.json")
            << R"({"scenes": ["Gameplay", "LevelSelection", "MainMenu"]})";
        // The build list is read again only after the root points at the temporary folder and
        // build.json has been written; otherwise the three scenes would not be in it.
        BuildList::Reload();
        EXPECT_EQ(SceneManager::LoadSceneNow("Gameplay"), "");
        AdMediationSdk::Install(std::make_unique<RecordingAdSdk>(adCalls));
        // Accepts a link without opening a browser, so the rating test can run unattended.
        Application::SetUrlOpener([](const std::string&) { return true; });

        auto* service = GameObject::Create("Ads");
        network = service->AddComponent<MaxAdNetwork>();
        network->SetEnabled(false);
        service->AddComponent<AdsManager>()->maxAdNetwork = network;

        PlayerPrefs::SetInt(PrefKeys::GameEnd, 1);
        auto* keeper = GameObject::Create("Levels");
        // The object is inactive while the component is added and its fields are filled, and is
        // activated only when file name, level count and layout flag are all set.
        keeper->SetActive(false);
        levels = keeper->AddComponent<LevelManger>();
        levels->FileName = "Progress";
        levels->TotalLevels = 30;
        levels->zigzag = false;
        keeper->SetActive(true);
    }
    ~OutcomePanelsTest() override {
        // The installed SDK refers to adCalls, so it is reset here in the destructor body, while
        // that member still exists.
        AdMediationSdk::Reset();
        Application::SetUrlOpener(nullptr);
        AudioListener::SetVolume(1);
        // Drops the overrides that the rating test puts into the settings.
        Settings::Reload();
        Content::SetRoot(oldRoot_);
        // Comes after the root is restored, so that the list is read from the old content again.
        BuildList::Reload();
    }

    // The default target of one kill keeps a mission open: one without any target would complete
    // as soon as it is started.
    static std::vector<MissionSpec> Missions(int count, MissionSpec each = {.kills = 1}) {
        return std::vector<MissionSpec>(count, each);
    }
    // The shark dies: the revive offer comes up.
    void Die() {
        status->dead = true;
        status->health = 0;
        status->mana = 0;
        // This is the first QuestFail of a mission, which only makes the offer; a second call
        // counts as declining it. The assertion below returns from this helper only, not from the
        // calling test.
        quest->QuestFail();
        ASSERT_TRUE(Shown(quest->RevivePanel));
    }
    // What the ad network does once the video was watched to its end.
    void FinishVideo() {
        // An empty callback would mean that no video was requested before.
        ASSERT_TRUE(network->actionToCallOnRewardedAdReceivedReward);
        network->actionToCallOnRewardedAdReceivedReward(true);
    }
    // Gives an empty result when the file does not exist, so two calls can be compared for
    // "nothing changed" even if nothing was ever stored.
    std::optional<LevelData> Progress() const {
        auto bytes = ReadFile(ProgressFile::PathFor("Progress"));
        return bytes ? ProgressFile::Decode(*bytes) : std::nullopt;
    }

    TempFolder content_{"outcome-content"};
    std::filesystem::path oldRoot_;
    // Declared in the fixture so that it is constructed before the constructor body hands it to
    // the recording SDK.
    std::vector<std::string> adCalls;
    MaxAdNetwork* network = nullptr;
    LevelManger* levels = nullptr;
};

// The price is 1000 and the limit is inclusive: 999 is refused and left untouched, 1000 leaves 0
// and 1500 leaves 500. A refusal keeps the offer open and shows the hint, without failing the
// mission.
TEST_F(OutcomePanelsTest, ReviveForCoinsNeedsAThousand) {
    struct Case {
        int coins;
        bool revives;
        int after;
    };
    for (Case c : {Case{999, false, 999}, Case{1000, true, 0}, Case{1500, true, 500}}) {
        SCOPED_TRACE(c.coins);
        Build(Missions(1));
        quest->notEnoughCoins = GameObject::Create("NotEnough", &canvas->transform());
        // Starts hidden, so seeing it later proves that the refusal switched it on.
        quest->notEnoughCoins->SetActive(false);
        LoadAndStart();
        // Moved off the mission's start point, so that a revive on the spot can be told from one
        // at the start.
        shark->transform().SetPosition({7, 7, 7});
        Die();
        // Set after the death, so the revive sees exactly this amount.
        GlobalAccess::SetCurrentCoinAmount(c.coins);
        quest->RevivePlayer(true);

        EXPECT_EQ(Wallet(), c.after);
        EXPECT_EQ(Shown(quest->notEnoughCoins), !c.revives);
        EXPECT_EQ(Shown(quest->RevivePanel), !c.revives);
        EXPECT_EQ(status->dead, !c.revives);
        // A revived shark gets 40 health and 20 mana, not its full values; a refused one keeps the
        // zeros that Die wrote.
        EXPECT_EQ(status->health, c.revives ? 40 : 0);
        EXPECT_FLOAT_EQ(status->mana, c.revives ? 20.f : 0.f);
        EXPECT_EQ(shark->tag(), c.revives ? "Player" : "Untagged");
        EXPECT_EQ(Shown(quest->GameBtns), c.revives);
        EXPECT_EQ(shark->transform().position(), Vector3(7, 7, 7));
        EXPECT_FALSE(quest->Failed);
        // Start over with a new scene for the next case.
        for (GameObject* go : {canvas, mainCam, shark, controller}) {
            // Immediate destruction, so that these objects are gone before the next Build creates
            // its own.
            DestroyImmediate(go);
        }
    }
}

// The numbers are zero-based mission indices. Missions 10 and 0 are the counter-examples, where
// the shark comes back where it died.
TEST_F(OutcomePanelsTest, OnlyMissions11And22ReviveAtTheStart) {
    for (int mission : {11, 22, 10, 0}) {
        SCOPED_TRACE(mission);
        // 23 missions are needed for index 22 to exist.
        Build(Missions(23), mission);
        LoadAndStart();
        shark->transform().SetPosition({500, 0, 0});
        Die();
        GlobalAccess::SetCurrentCoinAmount(1000);
        quest->RevivePlayer(true);
        const bool atStart = mission == 11 || mission == 22;
        // The start point's x is ten times the index: mission 11 revives at (110, 2, 3) and
        // mission 22 at (220, 2, 3).
        EXPECT_EQ(shark->transform().position(),
                  atStart ? Vector3(10.f * static_cast<float>(mission), 2, 3) : Vector3(500, 0, 0));
        for (GameObject* go : {canvas, mainCam, shark, controller}) {
            DestroyImmediate(go);
        }
    }
}

TEST_F(OutcomePanelsTest, AWatchedVideoRevivesForFree) {
    Build(Missions(1));
    LoadAndStart();
    auto* attack = GameObject::Create("EnergyBall", &canvas->transform());
    // A partly filled, disabled attack button: the revive has to fill it to 1 and make it usable
    // again.
    attack->AddComponent<Image>()->SetFillAmount(0.3f);
    quest->EnergyBallAttackBtn = attack->AddComponent<Button>();
    quest->EnergyBallAttackBtn->interactable = false;
    auto* animator = shark->AddComponent<Animator>();
    Die();
    // 200 coins could not pay the price of 1000, so only the video can explain the revival.
    GlobalAccess::SetCurrentCoinAmount(200);

    // The argument picks the reward: 1 revives, 2 doubles the coins, 3 adds time. It is kept in
    // ad, with reward set, until the video ends.
    quest->WatchVideoForReviveAndReward(1);
    EXPECT_EQ(adCalls, std::vector<std::string>{"play Rewarded"});
    EXPECT_EQ(quest->ad, 1);
    EXPECT_TRUE(quest->reward);
    Run(1);
    EXPECT_TRUE(Shown(quest->RevivePanel)) << "nothing happens until the video was watched";
    EXPECT_TRUE(status->dead);

    FinishVideo();
    EXPECT_FALSE(quest->reward);
    EXPECT_FALSE(Shown(quest->RevivePanel));
    EXPECT_FALSE(status->dead);
    EXPECT_EQ(Wallet(), 200);
    EXPECT_FLOAT_EQ(attack->GetComponent<Image>()->fillAmount(), 1);
    EXPECT_TRUE(quest->EnergyBallAttackBtn->interactable);
    (void)animator;
}

// The score is paid a second time and doubled on display: 750 + 250 = 1000 coins and 250 + 250 =
// 500 points. The button then disappears, so the reward cannot be requested from it again.
TEST_F(OutcomePanelsTest, DoublingPaysTheRewardOnce) {
    Build(Missions(2));
    quest->DblRwrd = GameObject::Create("Double", &canvas->transform())->AddComponent<Button>();
    GlobalAccess::SetCurrentCoinAmount(750);  // 500 and the 250 the success paid
    quest->currentScore = 250;
    quest->WatchVideoForReviveAndReward(2);
    FinishVideo();
    EXPECT_EQ(Wallet(), 1000);
    EXPECT_EQ(quest->currentScore, 500);
    EXPECT_EQ(quest->scoreOnSuccess->text, "500");
    EXPECT_FALSE(quest->DblRwrd->gameObject().activeSelf());
}

TEST_F(OutcomePanelsTest, MoreTimeAddsSixtySeconds) {
    Build(Missions(1, {.kills = 1, .time = 2}));
    LoadAndStart();
    // Longer than the limit of two seconds, so time is up and timeLeft stands at 0; the 60 seen
    // later is the whole grant.
    Run(3);
    ASSERT_TRUE(Shown(quest->ResetTimePnl));
    quest->WatchVideoForReviveAndReward(3);
    FinishVideo();
    EXPECT_FALSE(Shown(quest->ResetTimePnl));
    EXPECT_TRUE(Shown(quest->GameBtns));
    EXPECT_FALSE(quest->pauseTime);
    EXPECT_NEAR(quest->timeLeft, 60, 0.1f);
    Run(1);
    EXPECT_NEAR(quest->timeLeft, 59, 0.1f) << "the timer runs again";
    EXPECT_FALSE(quest->Failed);
}

TEST_F(OutcomePanelsTest, PauseAndResume) {
    Build(Missions(1));
    quest->pausePanel = GameObject::Create("PausePanel", &canvas->transform());
    quest->pausePanel->SetActive(false);
    LoadAndStart();
    quest->Pause();
    // Time is slowed to a thousandth rather than stopped.
    EXPECT_FLOAT_EQ(Time::timeScale, 0.001f);
    EXPECT_FLOAT_EQ(AudioListener::volume(), 0);
    EXPECT_TRUE(Shown(quest->pausePanel));
    EXPECT_FALSE(quest->pauseBtn->interactable);
    EXPECT_FALSE(Shown(quest->mapPnl));
    EXPECT_FALSE(Shown(quest->GameBtns));
    // The shark loses its player tag for the length of the pause and gets it back on resume.
    EXPECT_EQ(shark->tag(), "Untagged");

    quest->Resume();
    EXPECT_FLOAT_EQ(Time::timeScale, 1);
    EXPECT_FLOAT_EQ(AudioListener::volume(), 1);
    EXPECT_FALSE(Shown(quest->pausePanel));
    EXPECT_TRUE(quest->pauseBtn->interactable);
    EXPECT_TRUE(Shown(quest->mapPnl));
    EXPECT_TRUE(Shown(quest->GameBtns));
    EXPECT_TRUE(Shown(quest->GameplayBanner));
    EXPECT_EQ(shark->tag(), "Player");
    // The whole list is compared, so an additional or reordered banner call fails as well.
    EXPECT_EQ(adCalls, (std::vector<std::string>{"show MREC", "hide MREC"}));
}

// Leaving the success panel records the level won (played as level 3).
TEST_F(OutcomePanelsTest, NextAndHomeRecordTheLevel) {
    struct Case {
        bool next;  // else home
        const char* scene;
    };
    for (Case c : {Case{true, "LevelSelection"}, Case{false, "MainMenu"}}) {
        SCOPED_TRACE(c.scene);
        ASSERT_EQ(SceneManager::LoadSceneNow("Gameplay"), "");
        // The level manager made in the constructor is used again after a scene load, so it has to
        // outlive scene changes. Resetting it keeps the second case from passing on the first
        // one's record.
        levels->Reset();
        Run(1);
        PlayerPrefs::SetInt(PrefKeys::Complete, 3);
        Build(Missions(5), 2);
        // Slowed as in a pause, to show that leaving restores normal speed.
        Time::timeScale = 0.001f;
        if (c.next) {
            quest->NextQuest();
        } else {
            quest->GotoHome();
        }
        EXPECT_EQ(quest->currentQuest, 3);
        EXPECT_FLOAT_EQ(Time::timeScale, 1);
        // Read before another frame runs: the operation itself must have written the record, ahead
        // of the scene change.
        auto stored = Progress();
        ASSERT_TRUE(stored);
        // Mission index 2 stores its stars under its own index and sets the following entry of
        // Levels, index 3.
        EXPECT_TRUE(stored->Levels[3]);
        EXPECT_GE(stored->Stars[2], 2);
        EXPECT_LE(stored->Stars[2], 3);
        Run(1);
        EXPECT_EQ(SceneManager::GetActiveScene().name, c.scene);
    }
}

TEST_F(OutcomePanelsTest, RetryAndPauseToHomePayAndRecordNothing) {
    struct Case {
        bool retry;  // else home
        const char* scene;
        bool afterFailure;
    };
    for (Case c : {Case{true, "Gameplay", true}, Case{false, "MainMenu", true},
                   Case{true, "Gameplay", false}, Case{false, "MainMenu", false}}) {
        SCOPED_TRACE(std::string(c.scene) + (c.afterFailure ? " after failure" : " from pause"));
        ASSERT_EQ(SceneManager::LoadSceneNow("Gameplay"), "");
        PlayerPrefs::SetInt(PrefKeys::Complete, 1);
        Build(Missions(3));
        LoadAndStart();
        // A score above zero, so that a wrong payment would show in the wallet.
        quest->currentScore = 120;
        if (c.afterFailure) {
            Die();
            // Declines the offer that Die brought up, which makes the failure final and pays the
            // 120.
            quest->QuestFail();
            ASSERT_TRUE(quest->Failed);
        } else {
            quest->Pause();
        }
        // Taken after the failure has paid, so only what leaving itself does is measured.
        const int wallet = Wallet();
        const auto before = Progress();
        // A Ref turns false once its object is destroyed, which the raw quest pointer cannot show.
        Ref<QuestManager> controllerOfTheScene = quest;
        if (c.retry) {
            quest->RetryQuest();
        } else {
            quest->PausetoHome();
        }
        Run(1);
        EXPECT_EQ(SceneManager::GetActiveScene().name, c.scene);
        EXPECT_EQ(Wallet(), wallet);
        EXPECT_EQ(Progress(), before);
        EXPECT_FLOAT_EQ(AudioListener::volume(), 1);
        EXPECT_FALSE(controllerOfTheScene) << "the scene was left";
    }
}

TEST_F(OutcomePanelsTest, RateOpensTheStorePage) {
    Settings::Override("links.storePrefix", "https://store.example/app?id=");
    Settings::Override("application.identifier", "com.example.shark");
    Build(Missions(1));
    for (bool now : {false, true}) {
        // Cleared so that RateNow cannot pass on the address that Rate opened.
        Application::lastOpenedURL.clear();
        if (now) {
            quest->RateNow();
        } else {
            quest->Rate();
        }
        EXPECT_EQ(Application::lastOpenedURL, "https://store.example/app?id=com.example.shark");
    }
}

}  // namespace
}  // namespace tf

namespace tf {
namespace {

// The mission sandbox that the bots play: every outcome and pause button
// reaches its operation on the controller.
TEST(OutcomeSandbox, PanelButtonsAreBound) {
    Engine engine;
    TempFolder dir("tidefang-outcome-sandbox");
    // Redirected before the first preference is written, so the test's values go into the
    // temporary folder.
    DataFolder::SetOverride(dir.Path());
    // With the tutorial marked as done, its overlay does not take the place of the mission.
    PlayerPrefs::SetInt(PrefKeys::Tutorial, 1);
    PlayerPrefs::SetInt(PrefKeys::CurrentLevel, 5);
    ASSERT_EQ(SceneManager::LoadSceneNow("MissionSandbox"), "");
    auto* q = engine.FindByPath("Controller")->GetComponent<QuestManager>();
    ASSERT_TRUE(q);

    struct Binding {
        const char* button;
        const char* method;
        // Empty means that the method must be bound without arguments.
        std::optional<int> arg;  // bools read as 0 / 1
    };
    const Binding bindings[] = {
        {"Canvas/PauseBtn", "Pause", {}},
        {"Canvas/PausePanel/ResumeBtn", "Resume", {}},
        {"Canvas/PausePanel/HomeBtn", "PausetoHome", {}},
        {"Canvas/PausePanel/RetryBtn", "RetryQuest", {}},
        {"Canvas/RevivePanel/PayBtn", "RevivePlayer", 1},
        {"Canvas/RevivePanel/VideoBtn", "WatchVideoForReviveAndReward", 1},
        {"Canvas/ResetTimePanel/VideoBtn", "WatchVideoForReviveAndReward", 3},
        {"Canvas/SuccessPanel/DoubleRewardBtn", "WatchVideoForReviveAndReward", 2},
        {"Canvas/SuccessPanel/NextBtn", "NextQuest", {}},
        {"Canvas/SuccessPanel/HomeBtn", "GotoHome", {}},
        {"Canvas/SuccessPanel/RateBtn", "Rate", {}},
        {"Canvas/FailurePanel/HomeBtn", "PausetoHome", {}},
        {"Canvas/FailurePanel/RetryBtn", "RetryQuest", {}},
    };
    for (const Binding& b : bindings) {
        SCOPED_TRACE(b.button);
        GameObject* go = engine.FindByPath(b.button);
        ASSERT_TRUE(go && go->GetComponent<Button>());
        const auto& calls = go->GetComponent<Button>()->onClick.persistent();
        // Exactly one call: a button bound twice would run its operation twice per click.
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].target.Get(), q);
        EXPECT_EQ(calls[0].method, b.method);
        if (b.arg) {
            ASSERT_EQ(calls[0].args.size(), 1u);
            const Value& v = calls[0].args[0];
            // A value that is not a bool is read as an integer, so a stored true compares as 1 and
            // a stored 3 as 3.
            EXPECT_EQ(v.AsBool() ? std::optional<int>(*v.AsBool()) : v.AsInt(), b.arg);
        } else {
            EXPECT_TRUE(calls[0].args.empty());
        }
    }
    // The preferences are closed while the folder override still holds and before the temporary
    // folder goes out of scope.
    PlayerPrefs::Close();
    DataFolder::Reset();
}

}  // namespace
}  // namespace tf
