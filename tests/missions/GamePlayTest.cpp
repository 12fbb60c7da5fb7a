/*
 * Drives the shark's touch handler by hand and checks what each kind of contact does to the quest
 * counters, the score and the touched object. Load builds a campaign just long enough for the
 * wanted mission index and lets it load; a touch test then starts the mission, makes an object and
 * passes its collider in. The index matters because checkpoints, friends and dolphins are treated
 * differently from mission to mission. Timed effects are checked by stepping frames past their
 * end. The last test covers the game controller alone.
 */
#include <gtest/gtest.h>

#include <functional>

#include "MissionFixture.h"
#include "core/Core.h"
#include "kits/MapMarker.h"
#include "missions/GameController.h"
#include "missions/GamePlay.h"
#include "physics/BoxCollider.h"
#include "physics/CapsuleCollider.h"
#include "player/FollowPlayer.h"
#include "world/PatrollingAiC.h"

using namespace tf;

namespace {

// A gameplay scene whose shark has touched nothing yet; `play` is the
// mission index, and every mission wants more checkpoints than a test makes.
class GamePlayTest : public MissionTest {
protected:
    GamePlay& Load(int play) {
        // Load(11) makes 12 missions, 0 to 11, so the index to play is also the last.
        std::vector<MissionSpec> missions(static_cast<size_t>(play) + 1, {.checkpoints = 5});
        Build(missions, play);
        particles = GameObject::Create("Particles");
        particles->SetActive(false);
        // The shark is still inactive here, hence the search through inactive objects.
        gamePlay = shark->GetComponentInChildren<GamePlay>(true);
        gamePlay->HitParticles = particles;
        Run(1);  // the mission loads and the shark wakes
        return *gamePlay;
    }
    // An object of that tag with a collider, as the shark's trigger meets it.
    template <class C = BoxCollider>
    C& Touchable(const char* name, const char* tag) {
        auto* go = GameObject::Create(name);
        go->SetTag(tag);
        GameObject::Create("Marker", &go->transform())->AddComponent<MapMarker>();
        return *go->AddComponent<C>();
    }
    // Searches inactive objects too, since a taken checkpoint is switched off together with its
    // marker.
    static bool Marked(Collider& c) {
        return c.gameObject().GetComponentInChildren<MapMarker>(true)->isActive;
    }

    GamePlay* gamePlay = nullptr;
    GameObject* particles = nullptr;
};

TEST_F(GamePlayTest, CheckpointIsIgnoredUntilTheMissionRunsAndWhileAnOfferIsUp) {
    struct Case {
        const char* name;
        std::function<void(QuestManager&)> setUp;
    };
    const Case cases[] = {
        {"before the start", [](QuestManager&) {}},
        {"revive offered",
         [](QuestManager& q) {
             q.StartGame();
             q.RevivePanel->SetActive(true);
         }},
        {"more time offered",
         [](QuestManager& q) {
             q.StartGame();
             q.ResetTimePnl->SetActive(true);
         }},
        {"failed for good",
         [](QuestManager& q) {
             q.StartGame();
             q.QuestFail();
             q.QuestFail();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine fresh;
        GamePlay& gp = Load(0);
        c.setUp(*quest);
        auto& cp = Touchable("CP", "CheckPoint");
        gp.OnTriggerEnter(cp);
        EXPECT_EQ(quest->checkPoints, 0);
        EXPECT_TRUE(cp.gameObject().activeSelf());
        EXPECT_TRUE(cp.enabled());
        EXPECT_TRUE(Marked(cp));
    }
}

TEST_F(GamePlayTest, CheckpointCountsAndDisappears) {
    GamePlay& gp = Load(0);
    quest->StartGame();
    auto& cp = Touchable("CP", "CheckPoint");
    gp.OnTriggerEnter(cp);
    EXPECT_EQ(quest->checkPoints, 1);
    EXPECT_FALSE(cp.enabled());
    EXPECT_FALSE(Marked(cp));
    EXPECT_FALSE(cp.gameObject().activeSelf());
    EXPECT_EQ(quest->C_Target->text, QuestManager::CounterText(1, 5));
    EXPECT_TRUE(particles->activeSelf());
    Run(1.2f);
    EXPECT_FALSE(particles->activeSelf());
}

TEST_F(GamePlayTest, ReturningCheckpointComesBackWithItsCollider) {
    LogCapture log;
    GamePlay& gp = Load(11);
    quest->StartGame();
    auto& cp = Touchable("Ring", "CheckPoint");
    gp.OnTriggerEnter(cp);
    EXPECT_EQ(quest->checkPoints, 1);
    EXPECT_TRUE(log.Contains("Particles  -  Ring"));
    EXPECT_TRUE(particles->activeSelf());
    EXPECT_FALSE(cp.gameObject().activeSelf());
    // After the wait the collider must be on again as well, or the ring would be visible but could
    // not be touched a second time.
    Run(4.2f);
    EXPECT_FALSE(particles->activeSelf());
    EXPECT_TRUE(cp.gameObject().activeSelf());
    EXPECT_TRUE(cp.enabled());
}

TEST_F(GamePlayTest, EatSequenceSwapsTheCamerasAndCountsAtItsEnd) {
    GamePlay& gp = Load(0);
    quest->StartGame();
    auto* blood = GameObject::Create("Blood");
    blood->SetActive(false);
    // The coroutine runs up to its first wait inside StartCoroutine, so the camera and blood
    // checks need no frame in between.
    gp.StartCoroutine(gp.EffectSequence(blood, 4, true));
    EXPECT_TRUE(closeCam->activeSelf());
    EXPECT_FALSE(mainCam->activeSelf());
    EXPECT_FALSE(Shown(quest->mapPnl));
    EXPECT_TRUE(blood->activeSelf());
    // The blood goes after its 4 s, but the count comes later: still 0 at 4.2 s, 1 by 4.7 s.
    Run(4.2f);
    EXPECT_FALSE(blood->activeSelf());
    EXPECT_EQ(quest->eatCount, 0);
    Run(0.5f);
    EXPECT_EQ(quest->eatCount, 1);
    EXPECT_TRUE(mainCam->activeSelf());
    EXPECT_FALSE(closeCam->activeSelf());
    EXPECT_TRUE(Shown(quest->mapPnl));
    // The reward varies, so the test checks a range, here 25 to 49.
    EXPECT_GE(quest->currentScore, 25);
    EXPECT_LE(quest->currentScore, 49);
}

// A chain or returning checkpoint stops the effect sequences; an eat it cuts
// short is counted at once and the main view comes back.
TEST_F(GamePlayTest, CheckpointCuttingAnEatShortFinishesIt) {
    // Index 11 is the returning kind, as in the ring test above; 3 is the chain.
    for (int mission : {3, 11}) {
        SCOPED_TRACE(mission);
        Engine fresh;
        GamePlay& gp = Load(mission);
        quest->StartGame();
        auto* blood = GameObject::Create("Blood");
        gp.BloodEffect = &blood->transform();
        gp.StartCoroutine(gp.EffectSequence(blood, 4, true));
        // One second in, the 4 s eat is still running and has counted nothing yet.
        Run(1);
        auto& cp = Touchable("CP", "CheckPoint");
        gp.OnTriggerEnter(cp);
        EXPECT_EQ(quest->eatCount, 1);
        EXPECT_TRUE(mainCam->activeSelf());
        EXPECT_FALSE(closeCam->activeSelf());
        EXPECT_FALSE(blood->activeSelf());
        // Runs past the time the eat would have ended by itself; a sequence left running would
        // count a second time here.
        Run(5);
        EXPECT_EQ(quest->eatCount, 1);
    }
}

TEST_F(GamePlayTest, FriendIsRescuedOnce) {
    GamePlay& gp = Load(5);
    quest->StartGame();
    auto& body = Touchable<CapsuleCollider>("Friend", "Friend");
    auto* follow = body.gameObject().AddComponent<FollowPlayer>();
    // Off at first, so that the rescue is what switches it on.
    follow->SetEnabled(false);
    gp.OnTriggerEnter(body);
    EXPECT_EQ(quest->checkPoints, 1);
    EXPECT_TRUE(follow->enabled());
    EXPECT_FALSE(body.enabled());
    EXPECT_FALSE(Marked(body));
    EXPECT_GE(quest->currentScore, 30);
    EXPECT_LE(quest->currentScore, 49);
    const int score = quest->currentScore;
    // The collider is off by now, but the direct call gets past that; the handler itself has to
    // refuse a second rescue.
    gp.OnTriggerEnter(body);
    EXPECT_EQ(quest->checkPoints, 1);
    EXPECT_EQ(quest->currentScore, score);
}

TEST_F(GamePlayTest, DolphinIsFreedOnce) {
    GamePlay& gp = Load(13);
    quest->StartGame();
    auto& body = Touchable("Dolphin 2", "Untagged");
    auto* companion = body.gameObject().AddComponent<PatrollingAiC>();
    companion->SetEnabled(false);
    // The net is the companion's Target, and freeing the dolphin must hide it.
    companion->Target = GameObject::Create("Net");
    gp.OnTriggerEnter(body);
    EXPECT_EQ(quest->checkPoints, 1);
    EXPECT_TRUE(companion->enabled());
    EXPECT_FLOAT_EQ(companion->moveDuration, 25);
    EXPECT_FLOAT_EQ(companion->runSpeed, 5);
    EXPECT_FALSE(companion->Target->activeSelf());
    EXPECT_FALSE(body.enabled());
    EXPECT_GE(quest->currentScore, 30);
    EXPECT_LE(quest->currentScore, 39);
    gp.OnTriggerEnter(body);
    EXPECT_EQ(quest->checkPoints, 1);
}

TEST_F(GamePlayTest, RescueAndFreeingBelongToTheirMissions) {
    // Neither the rescue mission, 5, nor the freeing mission, 13, so both touches must leave
    // everything as it was.
    GamePlay& gp = Load(6);
    quest->StartGame();
    auto& friendBody = Touchable<CapsuleCollider>("Friend", "Friend");
    auto* follow = friendBody.gameObject().AddComponent<FollowPlayer>();
    follow->SetEnabled(false);
    auto& dolphin = Touchable("Dolphin", "Untagged");
    auto* companion = dolphin.gameObject().AddComponent<PatrollingAiC>();
    companion->SetEnabled(false);
    gp.OnTriggerEnter(friendBody);
    gp.OnTriggerEnter(dolphin);
    EXPECT_EQ(quest->checkPoints, 0);
    EXPECT_FALSE(follow->enabled());
    EXPECT_FALSE(companion->enabled());
}

TEST_F(GamePlayTest, UnderwaterEffectFollowsTheWaterLine) {
    struct Case {
        float height;
        bool underwater;
    };
    // The line itself counts as under water: 17.5 is still in, 17.51 is out.
    const Case cases[] = {{17.5f, true}, {17.51f, false}, {-3, true}, {40, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.height);
        Engine fresh;
        GamePlay& gp = Load(0);
        gp.Player = shark;
        gp.UnderWaterEffect = GameObject::Create("Under");
        gp.OutWaterEffect = GameObject::Create("Out");
        // Start from the opposite state so that each switch is seen.
        gp.UnderWaterEffect->SetActive(!c.underwater);
        gp.OutWaterEffect->SetActive(c.underwater);
        shark->transform().SetPosition({0, c.height, 0});
        Run(0.1f);
        EXPECT_EQ(gp.UnderWaterEffect->activeSelf(), c.underwater);
        EXPECT_EQ(gp.OutWaterEffect->activeSelf(), !c.underwater);
    }
}

TEST_F(GamePlayTest, DefaultsComeFromTheSceneWhenFirstRun) {
    auto* underwater = GameObject::Create("Bubbles");
    // The controller sleeps until the effect hangs under the main camera, because GamePlay looks
    // for it there when it first runs.
    Build({{.checkpoints = 2}}, 0, false);
    underwater->transform().SetParent(&mainCam->transform());
    gamePlay = shark->GetComponentInChildren<GamePlay>(true);
    Wake();
    Run(0.5f);
    EXPECT_EQ(GamePlay::ins.Get(), gamePlay);
    EXPECT_EQ(gamePlay->questManager.Get(), quest);
    EXPECT_EQ(gamePlay->UnderWaterEffect.Get(), underwater);
}

TEST(GameController, FillsItsReferencesFromTheTaggedObjects) {
    // No mission fixture here, so the test brings its own engine, which has to exist before any
    // object is created.
    Engine engine;
    auto* player = GameObject::Create("Shark");
    player->SetTag("Player");
    auto* gamePlay = player->AddComponent<GamePlay>();
    auto* master = GameObject::Create("Boss");
    master->SetTag("Master");
    auto* controller = GameObject::Create("GameController")->AddComponent<GameController>();
    // One frame is enough for the controller to run for the first time and look up the tags.
    engine.Frame(1 / 60.f);
    EXPECT_EQ(controller->Player.Get(), player);
    EXPECT_EQ(controller->Master.Get(), &master->transform());
    EXPECT_EQ(controller->gamePlay.Get(), gamePlay);
    // No animator was added to the player, so this reference stays empty.
    EXPECT_FALSE(controller->playerAnim);
}

}  // namespace
