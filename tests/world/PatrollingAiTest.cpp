/*
 * Drives a creature's patrol companion through rests, swims and bumps, and an animal that rears up
 * at the player. The fixture opens a preferences database in a temporary folder, seeds the random
 * generator and builds one creature; the tests then advance time in fixed steps with Run and read
 * the component's public state. Tests that loop over cases create a local Engine, which Run can
 * drive because it asks for the current engine at each step.
 */
#include <gtest/gtest.h>

#include <string>

#include "anim/Animation.h"
#include "core/Core.h"
#include "files/TempFolder.h"
#include "physics/BoxCollider.h"
#include "physics/CharacterController.h"
#include "player/GlobalConditionC.h"
#include "player/StatusC.h"
#include "prefs/PlayerPrefs.h"
#include "world/AiSwimC.h"
#include "world/FoodScript.h"
#include "world/PatrollingAiC.h"

using namespace tf;

namespace {

constexpr float kDt = 0.05f;

// A calm creature with its chase AI and its patrol companion, far from
// anything to hunt or flee from.
class PatrollingAiTest : public ::testing::Test {
protected:
    // Declared before the engine, so it is destroyed after it. TearDown has closed the database by
    // then, before the folder goes.
    TempFolder folder_{"patrol-test"};
    Engine engine;
    PatrollingAiC* companion = nullptr;
    ChaseAiBase* ai = nullptr;

    void SetUp() override {
        PlayerPrefs::Open(folder_ / "prefs.db");
        Random::InitState(3);
        companion = Make("Creature");
    }
    void TearDown() override { PlayerPrefs::Close(); }

    // Each call overwrites ai, so it belongs to the creature made last, while companion stays on
    // the one made in SetUp.
    PatrollingAiC* Make(std::string name, Vector3 at = {0, 0, 0}) {
        GameObject* go = GameObject::Create(std::move(name));
        go->transform().SetLocalPosition(at);
        go->AddComponent<StatusC>();
        go->AddComponent<CharacterController>();
        ai = go->AddComponent<AiSwimC>();
        ai->Agressive = true;  // no flight without a player
        return go->AddComponent<PatrollingAiC>();
    }
    void Run(float seconds) {
        // The slack absorbs rounding in the summed steps: 0.2 s must give four frames of 0.05, and
        // a sum just short of 0.2 would otherwise add a fifth.
        for (float t = 0; t < seconds - 1e-4f; t += kDt) {
            Engine::Current().Frame(kDt);
        }
    }
    float Travelled() const { return glm::length(companion->transform().position()); }
};

// The checks bracket a rest of 2 s and a leg of 3 s: resting at 1.9 s, moving at 2.1 and 4.9,
// resting again at 5.2. A frame covers 0.2 units at speed 4, so the distance may be off by about
// two frames.
TEST_F(PatrollingAiTest, RestsThenSwimsALegAtItsSpeedThenRests) {
    Run(1.9f);
    EXPECT_EQ(companion->state, 0);
    EXPECT_FLOAT_EQ(Travelled(), 0);
    Run(0.2f);
    EXPECT_EQ(companion->state, 1);
    Run(2.8f);
    EXPECT_EQ(companion->state, 1);
    Run(0.3f);
    EXPECT_EQ(companion->state, 0);
    EXPECT_NEAR(Travelled(), 4 * 3, 0.5f) << "three seconds at speed 4, no movement clip";
}

TEST_F(PatrollingAiTest, HoldsWhileTheChaseAiIsBusyAndRestsUnderFreezeAll) {
    Run(2.1f);
    ASSERT_EQ(companion->state, 1);
    ai->SetEnabled(false);  // holds its state as a busy chase would
    ai->followState = AIState::Moving;
    const Vector3 at = companion->transform().position();
    const float wait = companion->wait;
    Run(0.5f);
    EXPECT_EQ(companion->transform().position(), at);
    EXPECT_EQ(companion->wait, wait);
    ai->followState = AIState::Idle;
    GlobalConditionC::freezeAll = true;
    Run(0.5f);
    EXPECT_EQ(companion->state, 0);
    EXPECT_EQ(companion->wait, 0);
}

TEST_F(PatrollingAiTest, SwimmersKeepTheirPitch) {
    PatrollingAiC* swimmer = Make("Swimmer_2", {50, 0, 0});
    swimmer->transform().SetEulerAngles({10, 0, 0});
    // Samples 2.5 s apart cover 10 s, two full cycles of rest and leg, so the pitch has to survive
    // new headings as well as rests.
    for (int leg = 0; leg < 4; ++leg) {
        Run(2.5f);
        EXPECT_NEAR(swimmer->transform().eulerAngles().x, 10, 0.01f);
    }
}

TEST_F(PatrollingAiTest, TurnsAwayFromWhatItBumpsIntoButTheSeaFloorAndBones) {
    struct Case {
        const char* wall;
        bool turns;
    } cases[] = {{"Terrain", false}, {"RootBone", false}, {"Terrain2", true}, {"Rock", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wall);
        Engine local;
        Random::InitState(3);
        PatrollingAiC* walker = Make("Walker");
        // With no rest and a leg of 100 s, no timed turn falls within the measured second, which
        // leaves the bump as the cause of a change.
        walker->idleDuration = 0;
        walker->moveDuration = 100;
        GameObject* wall = GameObject::Create(c.wall);
        // The near face stands at z 2.5, within the 4 units a walker at speed 4 covers in the
        // second below.
        wall->transform().SetLocalPosition({0, 0, 3});
        wall->AddComponent<BoxCollider>()->size = {20, 20, 1};
        Run(0.1f);  // the first turn
        walker->transform().SetEulerAngles({0, 0, 0});
        const Quaternion before = walker->transform().rotation();
        Run(1.f);
        EXPECT_EQ(walker->transform().rotation() != before, c.turns);
    }
}

TEST_F(PatrollingAiTest, FoodScriptRearsUpOnlyInTheFirstMissionWhenThePlayerComes) {
    struct Case {
        int quest;
        const char* tag;
        bool plays;
    } cases[] = {{0, "Player", true}, {2, "Player", false}, {0, "Enemy", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.quest);
        Engine local;
        PlayerPrefs::SetInt("currentQuest", c.quest);
        GameObject* animal = GameObject::Create("Kangaroo");
        auto* clips = animal->AddComponent<Animation>();
        // Without this the clip could be playing before the trigger, and the check could not tell
        // who started it.
        clips->playAutomatically = false;
        clips->AddClip(&AnimationClip::Create("rear_up", 1), "Kang|IdleB");
        auto* food = animal->AddComponent<FoodScript>();
        GameObject* visitor = GameObject::Create("Shark");
        visitor->SetTag(c.tag);
        auto* body = visitor->AddComponent<BoxCollider>();
        local.Frame(kDt);
        food->OnTriggerEnter(*body);
        EXPECT_EQ(clips->IsPlaying("Kang|IdleB"), c.plays);
    }
}

}  // namespace
