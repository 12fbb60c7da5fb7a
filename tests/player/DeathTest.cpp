/*
 * Checks what follows when a StatusC is killed through OnDamage: whether the kill counts for the
 * current mission, what it pays, which components it switches off, how the body leaves the scene,
 * and what the player's own death does to panels and display. The shared SetUp builds a
 * QuestManager by hand and publishes it through two statics, so the death rules find it without a
 * running mission. Tests then set fields on that controller, kill with one hit and read the
 * results, running frames only where an effect takes time.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "StatusFixture.h"
#include "audio/AudioSource.h"
#include "input/Cursor.h"
#include "kits/MapMarker.h"
#include "missions/QuestManager.h"
#include "physics/BoxCollider.h"
#include "player/CharacterMotorC.h"
#include "player/HealthBarCanvasC.h"
#include "ui/Button.h"
#include "ui/Canvas.h"
#include "ui/Image.h"
#include "ui/Text.h"
#include "world/AIsetC.h"
#include "world/AiSwimC.h"
#include "world/PatrollingAiC.h"

using namespace tf;

namespace {

// Stands in for the physics module's box collider, which the death rules
// look up by its reflected name.
class FakeBoxCollider : public Behaviour {
public:
    // Spelled out by hand because the reflected name has to differ from the C++ class name.
    static constexpr std::string_view TypeName = "BoxCollider";
    using ReflectBase = Behaviour;
    static void Reflect(TypeBuilder<FakeBoxCollider>&) {}
};

// Counts the messages it receives.
class DeathListener : public Behaviour {
public:
    TF_COMPONENT(DeathListener, Behaviour)
    int received = 0;
    void OnDied() { ++received; }
};
void DeathListener::Reflect(TypeBuilder<DeathListener>& t) {
    // sendMsgWhenDead holds the message as a string, so the method must be registered under that
    // same string to be reached.
    t.Message("OnDied", &DeathListener::OnDied);
}

// A behaviour placed in mission 7's level for a spider kill to switch on.
class WebGate : public Behaviour {
public:
    // Tests put this class's name as a string in spiderKillBehaviour, so renaming it means
    // changing those strings as well.
    TF_COMPONENT(WebGate, Behaviour)
};
void WebGate::Reflect(TypeBuilder<WebGate>&) {}

// A mission controller that never wakes: the tests set its state directly.
class DeathTest : public test::StatusFixture {
protected:
    QuestManager* quest = nullptr;

    void SetUp() override {
        StatusFixture::SetUp();
        GameObject* holder = GameObject::Create("Controller");
        // The holder goes inactive before the component is added; the other way round, the
        // controller could wake and overwrite the state the tests choose.
        holder->SetActive(false);
        quest = holder->AddComponent<QuestManager>();
        // Both statics point at one object, so code that asks for the mission through either sees
        // the fields set here.
        QuestManager::ins = quest;
        MissionHub::ins = quest;
        // Fills entries 0 to 34; the table below also uses mission 35, one past the end. A
        // KillsInLevel of 99 stays far above the single kill a table row makes.
        for (int i = 0; i < 35; ++i) {
            Quests q;
            q.KillsInLevel = 99;
            q.hasCutScene = HasCutScene::NoCutSceneAvailable;
            quest->Quest.push_back(q);
        }
        quest->CurrentScore = GameObject::Create("Score")->AddComponent<Text>();
        quest->RevivePanel = Panel("Revive");
        quest->ResetTimePnl = Panel("ResetTime");
        quest->FailurePanel = Panel("Failure");
        quest->pauseBtn = GameObject::Create("Pause")->AddComponent<Button>();
    }

    // Starts inactive, so a panel found active later was opened by the code under test.
    static GameObject* Panel(const char* name) {
        GameObject* go = GameObject::Create(name);
        go->SetActive(false);
        return go;
    }

    StatusC* Enemy(std::string name) {
        // Ten health against the 50 damage the tests deal means one hit kills.
        StatusC* s = MakeStatus(std::move(name), "Enemy", 10);
        // Leads to the removal two seconds after death; tests of the other outcome call MakeStatus
        // directly and leave this flag alone.
        s->useMecanim = true;
        return s;
    }
};

TEST_F(DeathTest, EnemyDeathsCountAsKillsWhereTheMissionsFilterAcceptsTheName) {
    struct Case {
        int mission;
        const char* name;
        int kills;
        bool logged;  // "Enemy Dead"
    };
    // The filter belongs to the mission, not the creature: Jellyfish counts in 31 but not in 27.
    // Spider(Clone) counts in 12 where Barracuda does not, so the suffix of an instantiated copy
    // does not spoil a match. Logging is a separate matter, since Turtle in mission 0 counts
    // without it.
    const Case cases[] = {
        {0, "Turtle", 1, false},        {4, "Diver_03", 0, false},      {4, "TigerShark", 1, true},
        {9, "Wizard", 1, true},         {12, "Spider(Clone)", 1, true}, {12, "Barracuda", 0, false},
        {7, "Spider", 1, false},        {20, "Shark", 0, false},        {11, "Diver", 1, false},
        {18, "WaterMines_2", 1, false}, {29, "QueenCrab", 1, false},    {33, "Dino", 0, false},
        {34, "Dino_T", 1, false},       {27, "Jellyfish", 0, false},    {31, "Jellyfish", 1, false},
        {35, "Anything", 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.mission) + " " + c.name);
        LogCapture cap;
        quest->currentQuest = c.mission;
        // The controller is shared by the whole table, so the counters restart at zero and each
        // expected value is the effect of one death.
        quest->enemyDead = 0;
        quest->currentScore = 0;
        StatusC* s = Enemy(c.name);

        // The returned text is the full 50 dealt, not the 10 health that was left to lose.
        EXPECT_EQ(s->OnDamage(50, 0), "50");
        EXPECT_EQ(quest->enemyDead, c.kills);
        EXPECT_EQ(cap.Contains("Enemy Dead"), c.logged);
        // Points are paid whether or not the kill counts: these bounds hold for the rows with 0
        // kills too.
        EXPECT_GE(quest->currentScore, 75);
        EXPECT_LE(quest->currentScore, 149);
        // The progress check ran after the score was added.
        EXPECT_EQ(quest->CurrentScore->text, std::to_string(quest->currentScore));
        EXPECT_FALSE(s->enabled());
    }
}

TEST_F(DeathTest, EnemyDeathSwitchesOffItsAiMarkerColliderAndPatrolAndLetsItSink) {
    StatusC* s = Enemy("Shark_Enemy");
    GameObject& go = s->gameObject();
    s->sendMsgWhenDead = "OnDied";
    auto* listener = go.AddComponent<DeathListener>();
    auto* collider = go.AddComponent<FakeBoxCollider>();
    auto* patrol = go.AddComponent<PatrollingAiC>();
    auto* motor = go.AddComponent<CharacterMotorC>();
    // Start values unlike the expected 10 and 25, so the checks pass only if the death wrote both
    // fields.
    motor->movement.gravity = 0;
    motor->movement.maxFallSpeed = 5;
    auto* ai = go.AddComponent<AIsetC>();
    GameObject* bar = GameObject::Create("HealthBar", &go.transform());
    ai->HealthCanvas = bar->AddComponent<Canvas>();
    auto* barSound = bar->AddComponent<AudioSource>();
    // The marker sits on a child and no field points to it, so the death has to look below the
    // creature itself.
    auto* marker = GameObject::Create("Marker", &go.transform())->AddComponent<MapMarker>();

    s->OnDamage(50, 0);

    EXPECT_EQ(listener->received, 1);
    EXPECT_FALSE(ai->enabled());
    EXPECT_FALSE(ai->HealthCanvas->enabled());
    EXPECT_FALSE(barSound->enabled());
    EXPECT_FALSE(collider->enabled());
    EXPECT_FALSE(patrol->enabled());
    EXPECT_FALSE(marker->isActive);
    EXPECT_FLOAT_EQ(motor->movement.gravity, 10);
    EXPECT_FLOAT_EQ(motor->movement.maxFallSpeed, 25);
    EXPECT_FALSE(s->enabled());
}

TEST_F(DeathTest, DisablingAStatusHidesTheMarkerOnItsObjectOrAParent) {
    GameObject* boat = GameObject::Create("Boat");
    auto* marker = boat->AddComponent<MapMarker>();
    StatusC* rider = MakeStatus("Rider");
    rider->transform().SetParent(&boat->transform());
    // No damage is dealt: disabling the status is enough to hide the marker, and the search has to
    // go upwards from the rider to the boat.
    rider->SetEnabled(false);
    EXPECT_FALSE(marker->isActive);
}

TEST_F(DeathTest, TheSwimmingAiIsLeftRunning) {
    StatusC* s = Enemy("Shark_Enemy");
    auto* ai = s->gameObject().AddComponent<AiSwimC>();
    s->OnDamage(50, 0);
    // Unlike AIsetC, which a death disables, AiSwimC has to stay enabled.
    EXPECT_TRUE(ai->enabled());
}

TEST_F(DeathTest, StateMachineCreatureIsRemovedTwoSecondsLater) {
    // A Ref turns false once its object is destroyed, where a raw pointer would dangle; the check
    // after the removal depends on that.
    Ref<GameObject> body = &Enemy("Shark_Enemy")->gameObject();
    body->GetComponent<StatusC>()->OnDamage(50, 0);
    // The removal is bracketed: the body is still there at 1.9 s and gone at 2.1 s.
    Run(1.9f);
    EXPECT_TRUE(body);
    Run(0.2f);
    EXPECT_FALSE(body);
}

TEST_F(DeathTest, LegacyCreatureIsReplacedByItsDeathBodyOrStays) {
    GameObject* corpse = engine.CreateTemplate("Corpse");
    StatusC* withBody = MakeStatus("Crab", "Enemy", 10);
    withBody->deathBody = corpse;
    withBody->transform().SetPosition({1, 2, 3});
    Ref<GameObject> replaced = &withBody->gameObject();
    Ref<GameObject> kept = &MakeStatus("Crab", "Enemy", 10)->gameObject();

    withBody->OnDamage(50, 0);
    kept->GetComponent<StatusC>()->OnDamage(50, 0);
    engine.Frame(0.05f);

    EXPECT_FALSE(replaced);
    GameObject* copy = GameObject::Find("Corpse(Clone)");
    ASSERT_NE(copy, nullptr);
    EXPECT_NEAR(glm::distance(copy->transform().position(), Vector3(1, 2, 3)), 0, 1e-4f);
    // Well past the two-second removal of the other kind, so a body still here was not put on that
    // timer.
    Run(3);
    EXPECT_TRUE(kept);
}

TEST_F(DeathTest, ADeadCreatureRollsOverAndSinksInsteadOfStanding) {
    StatusC* diver = MakeStatus("Diver", "Enemy", 10);
    diver->transform().SetPosition({0, 5, 0});
    auto* body = diver->gameObject().AddComponent<BoxCollider>();
    diver->OnDamage(50, 0);
    Run(1);
    // One second should sink the body by about kSinkSpeed; asking for only 80 % leaves room for
    // the start and the frame steps.
    EXPECT_LT(diver->transform().position().y, 5 - StatusC::kSinkSpeed * 0.8f);
    EXPECT_LT(diver->transform().up().y, 0) << "belly-up";
    EXPECT_FALSE(body->enabled()) << "nothing bites or blocks a corpse";
}

TEST_F(DeathTest, SpiderKillInMissionSevenSwitchesOnTheLevelsBehaviour) {
    GameObject* level = GameObject::Create("Level7");
    level->SetActive(false);
    auto* gate = GameObject::Create("Gate", &level->transform())->AddComponent<WebGate>();
    gate->SetEnabled(false);
    quest->Quest[7].Level = level;

    // Mission 20 has to come first: nothing switches the gate off again, so after 7 the negative
    // case could no longer be seen.
    for (int mission : {20, 7}) {
        SCOPED_TRACE(mission);
        quest->currentQuest = mission;
        StatusC* spider = Enemy("Spider");
        spider->spiderKillBehaviour = "WebGate";
        spider->OnDamage(50, 0);
        EXPECT_EQ(gate->enabled(), mission == 7);
    }
}

TEST_F(DeathTest, SpiderKillWakesTheBehaviourInTheLevelCopyThePlayerIsIn) {
    GameObject* level = GameObject::Create("Level7");
    level->SetActive(false);
    GameObject::Create("Gate", &level->transform())->AddComponent<WebGate>()->SetEnabled(false);
    quest->Quest[7].Level = level;
    // Quest[7].Level and this copy each hold a gate; currentLevel is what marks the copy as the
    // one being played.
    GameObject* played = Instantiate(*level, nullptr, false);
    played->SetActive(true);
    quest->currentLevel = played;
    quest->currentQuest = 7;

    StatusC* spider = Enemy("Spider");
    spider->spiderKillBehaviour = "WebGate";
    spider->OnDamage(50, 0);
    EXPECT_TRUE(played->GetComponentInChildren<WebGate>(true)->enabled());
    EXPECT_FALSE(level->GetComponentInChildren<WebGate>(true)->enabled());
}

TEST_F(DeathTest, EnemyDeathPaysExperienceToTheSharkInFreeModeOnly) {
    StatusC* shark = MakeStatus("Shark", "Player", 100);
    quest->status = shark;
    for (bool freeMode : {false, true}) {
        SCOPED_TRACE(freeMode);
        quest->isFreeModeActive = freeMode;
        shark->exp = 0;
        // Above the largest reward of 124, so no level-up subtracts from exp before it is read.
        shark->maxExp = 1000;
        Enemy("Diver")->OnDamage(50, 0);
        if (freeMode) {
            EXPECT_GE(shark->exp, 75);
            EXPECT_LE(shark->exp, 124);
        } else {
            EXPECT_EQ(shark->exp, 0);
        }
    }
}

TEST_F(DeathTest, EachEnemyDeathPays75To149PointsAnd75To124Experience) {
    StatusC* shark = MakeStatus("Shark", "Player", 100);
    shark->maxExp = 1'000'000;
    quest->status = shark;
    quest->isFreeModeActive = true;
    int loScore = 1000, hiScore = 0, loExp = 1000, hiExp = 0;
    // Finds the exact ends of both ranges by sampling. There are 75 possible scores and 50
    // possible rewards; with even rolls, the chance that 3000 deaths miss one given score is
    // (74/75)^3000, around e^-40.
    for (int i = 0; i < 3000; ++i) {
        quest->currentScore = 0;
        shark->exp = 0;
        Enemy("Diver")->OnDamage(50, 0);
        loScore = std::min(loScore, quest->currentScore);
        hiScore = std::max(hiScore, quest->currentScore);
        loExp = std::min(loExp, shark->exp);
        hiExp = std::max(hiExp, shark->exp);
    }
    EXPECT_EQ(loScore, 75);
    EXPECT_EQ(hiScore, 149);
    EXPECT_EQ(loExp, 75);
    EXPECT_EQ(hiExp, 124);
}

TEST_F(DeathTest, PlayerDeathOffersTheReviveUnlessTheMissionIsComplete) {
    struct Case {
        bool useMecanim;
        bool completed;
        bool offered;
    };
    // The third row shows a second condition besides completion: with useMecanim off the revive is
    // not offered, even in an unfinished mission.
    const Case cases[] = {{true, false, true}, {true, true, false}, {false, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.useMecanim) + std::to_string(c.completed));
        quest->isCompleted = c.completed;
        // Controller and cursor outlive each pass, so they are put back first; otherwise one row's
        // result could satisfy the next.
        quest->RevivePanel->SetActive(false);
        quest->pauseBtn->interactable = true;
        Cursor::SetLockState(CursorLockMode::Locked);

        StatusC* shark = MakeStatus("Shark", "Player", 100);
        shark->useMecanim = c.useMecanim;
        auto* hud = shark->gameObject().AddComponent<HealthBarCanvasC>();
        hud->hpBar = GameObject::Create("HpBar")->AddComponent<Image>();
        hud->hpText = GameObject::Create("HpText")->AddComponent<Text>();
        hud->hpText->text = "100/100";
        Ref<GameObject> body = &shark->gameObject();
        // The controller plays this shark: the death report untags it.
        quest->Player = {body};

        shark->OnDamage(500, 0);

        EXPECT_EQ(quest->RevivePanel->activeSelf(), c.offered);
        EXPECT_FALSE(quest->pauseBtn->interactable);
        EXPECT_EQ(Cursor::lockState(), CursorLockMode::None);
        EXPECT_FLOAT_EQ(hud->hpBar->fillAmount(), 0);
        EXPECT_EQ(hud->hpText->text, "");
        EXPECT_EQ(quest->currentScore, 0);  // no score for the player's own death
        // Longer than the two seconds after which an enemy with useMecanim is removed, so the
        // survival is not just a matter of timing.
        Run(2.5f);
        EXPECT_TRUE(body);  // the player survives its death for the revive
        EXPECT_TRUE(shark->enabled());
    }
}

}  // namespace
