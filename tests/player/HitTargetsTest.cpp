/*
 * Bites targets of different kinds and checks what each hit leaves behind: lost health, mission
 * score and wreck count, popups, sounds, recoil and the health display. A bite is a BulletStatusC
 * whose OnTriggerEnter is called directly with the target's collider, so no test has to wait for a
 * physics overlap. The fixture supplies the shark, quest, sound source and popup template that the
 * bites refer to, and each test builds its own targets. Table-driven tests reuse that one quest,
 * so they reset its counters and destroy their targets between cases.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "StatusFixture.h"
#include "anim/Animator.h"
#include "anim/AnimatorController.h"
#include "audio/AudioClip.h"
#include "audio/AudioSource.h"
#include "core/Core.h"
#include "game_flow/MySoundManager.h"
#include "missions/QuestManager.h"
#include "physics/BoxCollider.h"
#include "physics/CapsuleCollider.h"
#include "physics/Rigidbody.h"
#include "player/AIfriendC.h"
#include "player/BulletStatusC.h"
#include "player/DamagePopupC.h"
#include "player/PlayerMecanimAnimationC.h"
#include "player/ShowEnemyHealthC.h"
#include "render/Camera.h"
#include "world/AIsetC.h"
#include "world/PropsDestroyer.h"
#include "world/VehicleHealth.h"

using namespace tf;

namespace {

// Keeps the direction of every "Flinch" message it receives.
class FlinchProbe : public Behaviour {
public:
    TF_COMPONENT(FlinchProbe, Behaviour)
    std::vector<Vector3> received;
    void Flinch(Vector3 dir) { received.push_back(dir); }
};
// Registers Flinch under its message name, which is how a bite reaches the probe without knowing
// its type.
void FlinchProbe::Reflect(TypeBuilder<FlinchProbe>& t) {
    t.Message("Flinch", &FlinchProbe::Flinch);
}

// A shark facing +z with a mission controller, a sound manager and a popup
// template; the things it bites are built by each test.
class HitTargetsTest : public test::StatusFixture {
protected:
    StatusC* shark = nullptr;
    GameObject* popup = nullptr;
    QuestManager* quest = nullptr;
    AudioSource* sound = nullptr;

    // The base SetUp has to run first, because MakeStatus and the objects below build on it. The
    // main camera is only a tagged object here, with no Camera component; the projection test adds
    // one. The closing frame lets the new components run once before a test bites anything.
    void SetUp() override {
        StatusFixture::SetUp();
        shark = MakeStatus("Shark", "Player", 100);
        popup = engine.CreateTemplate("Popup");
        popup->AddComponent<DamagePopupC>();
        GameObject::Create("Main Camera")->SetTag("MainCamera");
        quest = GameObject::Create("QuestManager")->AddComponent<QuestManager>();
        GameObject* sounds = GameObject::Create("SoundManager");
        sound = sounds->AddComponent<AudioSource>();
        // The source must stay silent by itself, or VoiceCount would include a voice that no hit
        // caused.
        sound->playOnAwake = false;
        auto* manager = sounds->AddComponent<MySoundManager>();
        // 8000 samples at 8000 per second make a clip one second long, so a voice started by a hit
        // is still playing when the test counts it.
        manager->CarHitSound = &AudioClip::Create("car", 1, 8000, std::vector<float>(8000, 0.1f));
        Step();
    }
    void Step() { engine.Frame(0.02f); }

    // Builds a bite at z = 1 that credits the shark as shooter. The tag picks the side: "Player"
    // bites are used on enemies and structures, "Enemy" bites on allies and the shark's own side,
    // while the shooter stays the shark. Damage runs from 10 up to but not including 20. The 25 in
    // totalDamage lies outside that range, so a hit that applied it unchanged would fail the range
    // check on the boat.
    BulletStatusC* Bite(std::string tag = "Player") {
        GameObject* go = GameObject::Create("Bite");
        go->transform().SetPosition({0, 0, 1});
        go->AddComponent<BoxCollider>()->isTrigger = true;
        auto* b = go->AddComponent<BulletStatusC>();
        b->shooterTag = std::move(tag);
        b->shooter = &shark->gameObject();
        b->totalDamage = 25;
        b->damage = 10;
        b->damageMax = 20;
        b->Popup = &popup->transform();
        b->hitEffect = engine.CreateTemplate("Spark");
        b->Quest = quest;
        return b;
    }
    // A boat or building on a floating body, with its hit points.
    VehicleHealth& Structure(const char* name, const char* tag, int health) {
        GameObject* go = GameObject::Create(name);
        go->SetTag(tag);
        go->transform().SetPosition({0, 0, 3});
        go->AddComponent<BoxCollider>();
        go->AddComponent<Rigidbody>()->useGravity = false;
        auto* v = go->AddComponent<VehicleHealth>();
        // Health is set before the first frame, so the component takes its maximum from this
        // value: 1000 here becomes a maxHealth of 1000.
        v->Health = health;
        Step();
        return *v;
    }
    // Finds the popups living in the scene. The template made in SetUp is not among them, so one
    // hit gives a list of exactly one.
    static std::vector<DamagePopupC*> Popups() {
        std::vector<DamagePopupC*> out;
        for (DamagePopupC* p : FindObjectsOfType<DamagePopupC>()) {
            out.push_back(p);
        }
        return out;
    }
};

TEST_F(HitTargetsTest, BiteOnABoatWearsItDownPaysTheDamageAndSoundsTwice) {
    VehicleHealth& boat = Structure("Boat", "Vehicle", 1000);
    EXPECT_EQ(boat.maxHealth, 1000);
    BulletStatusC* bite = Bite();
    bite->OnTriggerEnter(*boat.GetComponent<Collider>());
    // The damage is drawn from a range, so the test reads it back from the lost health and
    // compares score and popup text with that number. A draw of 14 leaves 986 health, a score of
    // 14 and the text "-14".
    const int d = 1000 - boat.Health;
    EXPECT_GE(d, 10);
    EXPECT_LE(d, 19);
    EXPECT_EQ(quest->currentScore, d);
    ASSERT_EQ(Popups().size(), 1u);
    EXPECT_EQ(Popups()[0]->damage, "-" + std::to_string(d));
    EXPECT_EQ(Popups()[0]->fontStyle.textColor, Color(1, 0, 0, 1));
    EXPECT_EQ(sound->VoiceCount(), 2) << "once on impact, once for the damage";
    // temp turns true once a structure is wrecked; a boat that merely lost health must still have
    // it false.
    EXPECT_FALSE(boat.temp);
}

TEST_F(HitTargetsTest, BoatWhoseHealthRunsOutIsWreckedOnce) {
    quest->currentQuest = 6;
    VehicleHealth& boat = Structure("Boat", "Vehicle", 5);
    boat.PointingTarget = GameObject::Create("Marker", &boat.transform());
    // A Ref tests false once its object is destroyed, which a plain pointer could not show. Marker
    // and rider are both checked this way after the wreck.
    Ref<GameObject> marker = boat.PointingTarget;
    Ref<GameObject> rider = GameObject::Create("Rider", &boat.transform());
    rider->AddComponent<AIsetC>();
    BulletStatusC* first = Bite();
    // A range from 25 to 26 leaves 25 as the only possible damage, so the health ends at exactly 5
    // - 25 = -20 and is not clamped at zero.
    first->damage = 25;
    first->damageMax = 26;
    first->OnTriggerEnter(*boat.GetComponent<Collider>());
    Step();
    EXPECT_EQ(boat.Health, -20);
    EXPECT_TRUE(boat.temp);
    // Two payments add up in one hit: the 25 points of damage, then the fixed bonus for the wreck.
    EXPECT_EQ(quest->currentScore, 25 + VehicleHealth::kWreckScore);
    EXPECT_EQ(quest->objectDestroyed, 1);
    EXPECT_FALSE(marker);
    EXPECT_FALSE(rider) << "the riders go down with it";
    EXPECT_FALSE(boat.gameObject().activeSelf()) << "fragments take the boat's place";

    // Wrecking switched the boat off, so it is switched on again to take another bite. temp is
    // still true from the first wreck, and that must keep the bonus and the mission count from
    // being given twice although the health is below zero again.
    boat.gameObject().SetActive(true);
    Step();
    Bite()->OnTriggerEnter(*boat.GetComponent<Collider>());
    const int second = -20 - boat.Health;
    EXPECT_GE(second, 10);
    EXPECT_EQ(quest->currentScore, 25 + VehicleHealth::kWreckScore + second)
        << "only the damage is paid again";
    EXPECT_EQ(quest->objectDestroyed, 1);
}

// Separates the two results of a wreck, the score and the count toward the mission. Vehicles pay
// 100 and ignore the 40 in RewardPoints, the towers pay those 40, and the crate pays nothing. The
// count is independent of the pay: an unmarked Jet_Ski_2 counts in missions 6 and 17 but not in 5,
// and an unmarked plain boat in mission 6 pays 100 without counting.
TEST_F(HitTargetsTest, WreckCountsTowardTheMissionOnlyWhenMarkedOrAJetSkiInItsMissions) {
    struct Case {
        const char* name;
        const char* tag;
        int mission;
        bool marked;  // an active marker
        int counted;
        int score;
    };
    const Case cases[] = {
        {"Boat", "Vehicle", 6, false, 0, 100},       {"Jet_Ski_2", "Vehicle", 6, false, 1, 100},
        {"Jet_Ski_2", "Vehicle", 17, false, 1, 100}, {"Jet_Ski_2", "Vehicle", 5, false, 0, 100},
        {"Tower", "Building", 4, true, 0, 40},       {"Tower", "Building", 22, false, 1, 40},
        {"Crate", "Props", 6, true, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " in mission " + std::to_string(c.mission));
        quest->currentQuest = c.mission;
        quest->objectDestroyed = 0;
        quest->currentScore = 0;
        // Starting at zero health lets a single CheckHealth call do the wrecking, so no bite
        // damage gets mixed into the expected score.
        VehicleHealth& v = Structure(c.name, c.tag, 0);
        v.RewardPoints = 40;
        v.PointingTarget = GameObject::Create("Marker", &v.transform());
        // The marker exists in every case and only its active state differs, so an inactive marker
        // has to be treated as no mark.
        v.PointingTarget->SetActive(c.marked);
        v.CheckHealth();
        EXPECT_TRUE(v.temp);
        EXPECT_EQ(quest->objectDestroyed, c.counted);
        EXPECT_EQ(quest->currentScore, c.score);
        Destroy(&v.gameObject());
        Step();
    }
}

// Unlike a boat, which is switched off as a whole, a collapsed building stays active: only its
// collider is disabled and the object in verticalX hidden.
TEST_F(HitTargetsTest, CollapsedBuildingStopsBlockingAndHidesItsFacade) {
    VehicleHealth& building = Structure("Tower", "Building", 0);
    building.verticalX = GameObject::Create("Facade");
    building.CheckHealth();
    EXPECT_FALSE(building.GetComponent<Collider>()->enabled());
    EXPECT_FALSE(building.verticalX->activeSelf());
    EXPECT_TRUE(building.gameObject().activeSelf());
}

// The direction sent is the target's position minus the bite's, scaled to length one. For the
// diver at (4, 0, 1) and the bite at (0, 0, 1) the difference is (4, 0, 0), which gives (1, 0, 0).
// When both share a position the difference has no length, and the message must carry a zero
// vector instead of a failed division.
TEST_F(HitTargetsTest, FlinchingBiteSendsTheUnitDirectionToTheCreature) {
    struct Case {
        const char* name;
        Vector3 at;
        bool stable;
        Vector3 dir;
    };
    const Case cases[] = {
        {"ahead", {0, 0, 3}, false, {0, 0, 1}},
        {"to the side", {4, 0, 1}, false, {1, 0, 0}},
        {"stable", {0, 3, 1}, true, {0, 1, 0}},
        {"at the bite itself", {0, 0, 1}, false, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StatusC* diver = MakeStatus("Diver", "Enemy", 1000);
        diver->transform().SetPosition(c.at);
        diver->gameObject().AddComponent<BoxCollider>();
        auto* ai = diver->gameObject().AddComponent<AIsetC>();
        ai->stability = c.stable;
        auto* probe = diver->gameObject().AddComponent<FlinchProbe>();
        BulletStatusC* bite = Bite();
        bite->flinch = true;
        bite->OnTriggerEnter(*diver->GetComponent<Collider>());
        ASSERT_EQ(probe->received.size(), 1u);
        EXPECT_NEAR(glm::distance(probe->received[0], c.dir), 0, 1e-5f);
        // A stable creature still receives the message, but its AI neither recoils, drops its
        // attack nor leaves Idle.
        EXPECT_EQ(ai->flinch, !c.stable);
        EXPECT_EQ(ai->cancelAttack, !c.stable);
        EXPECT_EQ(ai->followState, c.stable ? AIState::Idle : AIState::Moving);
        Run(0.25f);
        EXPECT_FALSE(ai->flinch) << "the recoil is short";
        Destroy(&diver->gameObject());
        Step();
    }
}

// An ally's disabled AI suppresses the flinch, while having no AI at all does not. The last case
// shows that the check is skipped for a target tagged "Player", which flinches even with its
// friend AI switched off.
TEST_F(HitTargetsTest, CreatureBiteMakesAFriendFlinchOnlyWhileItsAiRuns) {
    struct Case {
        const char* name;
        const char* tag;
        int friendAi;  // -1 none, 0 disabled, 1 enabled
        bool flinches;
    };
    const Case cases[] = {
        {"ally with its AI on", "Ally", 1, true},
        {"ally with its AI off", "Ally", 0, false},
        {"ally without an AI", "Ally", -1, true},
        {"shark with a switched-off friend AI", "Player", 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StatusC* target = MakeStatus("Target", c.tag, 1000);
        target->gameObject().AddComponent<BoxCollider>();
        if (c.friendAi >= 0) {
            target->gameObject().AddComponent<AIfriendC>()->SetEnabled(c.friendAi == 1);
        }
        auto* probe = target->gameObject().AddComponent<FlinchProbe>();
        BulletStatusC* bite = Bite("Enemy");
        bite->flinch = true;
        bite->OnTriggerEnter(*target->GetComponent<Collider>());
        // The bite must hurt in every case, so a missing flinch message can't be explained by a
        // bite that missed.
        EXPECT_LT(target->health, 1000);
        EXPECT_EQ(probe->received.size(), c.flinches ? 1u : 0u);
        Destroy(&target->gameObject());
        Step();
    }
}

// CallOperation returns an error text, empty on success. The rejected number is tried first and
// must leave flinch false, so the true at the end can only come from the vector.
TEST_F(HitTargetsTest, FlinchTakesOnlyAVectorFromScenesAndBots) {
    auto* ai = GameObject::Create("Diver")->AddComponent<AIsetC>();
    const Value number = 3;
    EXPECT_NE(CallOperation(*ai, "Flinch", {&number, 1}).find("a vector"), std::string::npos);
    EXPECT_FALSE(ai->flinch);
    const Value dir = Vector3(0, 0, 1);
    EXPECT_EQ(CallOperation(*ai, "Flinch", {&dir, 1}), "");
    EXPECT_TRUE(ai->flinch);
}

TEST_F(HitTargetsTest, BittenCreatureShowsItsNameAndHealthForSevenSeconds) {
    auto* display = shark->gameObject().AddComponent<ShowEnemyHealthC>();
    StatusC* diver = MakeStatus("Diver_1", "Enemy", 200);
    diver->gameObject().AddComponent<BoxCollider>();
    Step();
    Bite()->OnTriggerEnter(*diver->GetComponent<Collider>());
    EXPECT_TRUE(display->show);
    EXPECT_EQ(display->enemyName, "Diver_1");
    EXPECT_EQ(display->maxHp, 200);
    // The name and maximum are there right after the bite, but the current health is compared only
    // after a frame, which also draws the label searched for below.
    Step();
    EXPECT_EQ(display->hp, diver->health);
    const auto& drawn = engine.gui().Commands();
    const auto name = std::find_if(drawn.begin(), drawn.end(),
                                   [](const GuiCommand& cmd) { return cmd.text == "Diver_1"; });
    ASSERT_NE(name, drawn.end());
    // Centred on a 1920 pixel wide screen, 180 pixels wide.
    EXPECT_EQ(name->rect, (Rect{960 - 90, 28, 180, 20}));
    // Together with the single frame above this makes 6.82 seconds since the bite, just short of
    // the limit; the next 0.3 seconds bring it to 7.12, just past it.
    Run(6.8f);
    EXPECT_TRUE(display->show);
    Run(0.3f);
    EXPECT_FALSE(display->show);
}

// The swing before the bite: a jump in progress gives way to the attack.
TEST_F(HitTargetsTest, AttackSwingLeavesTheJumpAndPlaysItsState) {
    // Neither state has a transition, so the animator can reach Bite only by being told to play
    // it. jumpState below holds the name of the bool that the attack must clear.
    const Json doc = Json::parse(R"({
        "parameters": [{"name": "leap", "type": "bool"}],
        "defaultState": "Idle",
        "states": [{"name": "Idle"}, {"name": "Bite"}]})");
    AnimatorController::Register(AnimatorController::FromJson(doc, "bite-test"));
    auto* animator = shark->gameObject().AddComponent<Animator>();
    animator->controller = AnimatorController::Find("bite-test");
    auto* driver = shark->gameObject().AddComponent<PlayerMecanimAnimationC>();
    driver->jumpState = "leap";
    Step();
    animator->SetBool("leap", true);
    driver->AttackAnimation("Bite");
    EXPECT_FALSE(animator->GetBool("leap"));
    EXPECT_TRUE(animator->IsInState("Bite"));
    // Controllers are registered by name outside the fixture, so this one is removed to keep it
    // from later tests.
    AnimatorController::Unregister("bite-test");
}

TEST_F(HitTargetsTest, SmashedPropPaysItsGainEveryHitOnlyWithAPopup) {
    struct Case {
        const char* name;
        bool withPopup;
        int score;
    };
    for (Case c : {Case{"with popup", true, 50}, Case{"without popup", false, 0}}) {
        SCOPED_TRACE(c.name);
        quest->currentScore = 0;
        GameObject* crate = GameObject::Create("Crate");
        crate->SetTag("Props");
        crate->AddComponent<BoxCollider>();
        crate->AddComponent<Rigidbody>()->useGravity = false;
        auto* prop = crate->AddComponent<PropsDestroyer>();
        prop->Gain = 25;
        if (c.withPopup) {
            prop->popUp = popup;
        }
        Step();
        // Two bites on the same crate show that the gain is not a one-time reward: 25 + 25 = 50.
        // Without a popup assigned the same two hits pay nothing.
        Bite()->OnTriggerEnter(*crate->GetComponent<Collider>());
        Bite()->OnTriggerEnter(*crate->GetComponent<Collider>());
        EXPECT_EQ(quest->currentScore, c.score);
        const auto texts = Popups();
        EXPECT_EQ(texts.size(), c.withPopup ? 2u : 0u);
        for (DamagePopupC* text : texts) {
            EXPECT_EQ(text->damage, "+25");
            EXPECT_EQ(text->fontStyle.textColor, Color(0, 1, 0, 1));
            // Popups outlive the crate, so they are removed here; otherwise the next case would
            // count them as its own.
            Destroy(&text->gameObject());
        }
        Destroy(crate);
        Step();
    }
}

TEST_F(HitTargetsTest, PropStopsCollidingBoxFirstThenCapsule) {
    GameObject* barrel = GameObject::Create("Barrel");
    auto* box = barrel->AddComponent<BoxCollider>();
    auto* capsule = barrel->AddComponent<CapsuleCollider>();
    auto* prop = barrel->AddComponent<PropsDestroyer>();
    Step();
    // The colliders go off one after the other, not together. The checks place the box's turn
    // between 1.9 and 2.1 seconds after this call and the capsule's between 2.1 and 4.1. The
    // barrel was given no tag here, so "Props" has to come from the component.
    prop->DestroyProp(true);
    EXPECT_TRUE(barrel->CompareTag("Props"));
    Run(1.9f);
    EXPECT_TRUE(box->enabled());
    Run(0.2f);
    EXPECT_FALSE(box->enabled());
    EXPECT_TRUE(capsule->enabled());
    Run(2);
    EXPECT_FALSE(capsule->enabled());
}

// Popups ride the main camera's own projection once it has a camera.
TEST_F(HitTargetsTest, PopupProjectsThroughTheMainCamera) {
    GameObject* view = GameObject::FindWithTag("MainCamera");
    auto* camera = view->AddComponent<Camera>();
    // A narrow view and an off-centre position make the result differ from a default camera at the
    // origin, so a popup that ignored this camera would land elsewhere. The camera looks along +z,
    // which puts the point at z = -8 behind it, where nothing may be drawn.
    camera->fieldOfView = 30;
    view->transform().SetPosition({2, 1, 0});
    struct Case {
        Vector3 at;
        bool drawn;
    };
    for (Case c : {Case{{3, 2, 8}, true}, Case{{3, 2, -8}, false}}) {
        SCOPED_TRACE(c.at.z);
        auto* text = GameObject::Create("Text")->AddComponent<DamagePopupC>();
        text->damage = "42";
        text->transform().SetPosition(c.at);
        engine.Frame(0.01f);
        const auto& drawn = engine.gui().Commands();
        const bool found = std::any_of(drawn.begin(), drawn.end(),
                                       [](const GuiCommand& cmd) { return cmd.text == "42"; });
        EXPECT_EQ(found, c.drawn);
        if (c.drawn) {
            const Vector3 p = camera->WorldToScreenPoint(c.at);
            EXPECT_NEAR(text->targetScreenPosition.x, p.x - 6, 0.5f);
            // Screen points count y upward from the bottom while the GUI counts downward from the
            // top, hence the subtraction from the height. The label then sits 6 pixels left of the
            // projected point and 50 above it.
            EXPECT_NEAR(text->targetScreenPosition.y, Screen::height - p.y - 50, 0.5f);
        }
        Destroy(&text->gameObject());
        Step();
    }
}

}  // namespace
