/*
 * Places a creature with an AiSwimC or AIsetC brain near a shark and steps the engine at sixty
 * frames a second to see how it notices, chases, attacks, flees and dies. The tests reach both
 * brains through ChaseAiBase, and the test parameter decides which one MakeCreature adds. Attacks
 * are counted as BulletStatusC objects, which come from the harpoon template. Table tests build a
 * new Engine for each case and must call Fresh again, because the template belongs to the engine
 * it was created in.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "anim/Animation.h"
#include "anim/AnimationClip.h"
#include "core/Core.h"
#include "files/TempFolder.h"
#include "physics/CharacterController.h"
#include "player/BulletStatusC.h"
#include "player/GlobalConditionC.h"
#include "player/StatusC.h"
#include "prefs/PlayerPrefs.h"
#include "world/AIsetC.h"
#include "world/AiSwimC.h"
#include "world/PatrollingAiC.h"

using namespace tf;

namespace {

constexpr float kDt = 1 / 60.f;

// A creature brain of either kind beside a shark to hunt or flee from. The
// parameter picks the kind: both must behave the same (but for death, which
// switches off only the land-bound AIsetC).
class ChaseAiTest : public ::testing::TestWithParam<bool> {
protected:
    TempFolder folder_{"chase-ai-test"};
    Engine engine;
    GameObject* harpoon = nullptr;

    void SetUp() override {
        // The preferences get a database of their own in the temporary folder, so stored ones are
        // neither read nor changed.
        PlayerPrefs::Open(folder_ / "prefs.db");
        Fresh();
    }
    // What each case of a table needs in the engine it runs in.
    void Fresh() {
        // A fixed seed makes the brains' random choices the same on every run.
        Random::InitState(7);
        // This asks for the current engine, not the fixture's member, because in a table case the
        // local engine is the one in use.
        harpoon = Engine::Current().CreateTemplate("Harpoon");
        harpoon->AddComponent<BulletStatusC>();
    }
    void TearDown() override { PlayerPrefs::Close(); }

    GameObject* MakeShark(Vector3 at, std::string tag = "Player") {
        GameObject* shark = GameObject::Create("Shark");
        shark->SetTag(std::move(tag));
        shark->transform().SetLocalPosition(at);
        shark->AddComponent<CharacterController>();
        auto* status = shark->AddComponent<StatusC>();
        status->maxHealth = status->health = 100;
        return shark;
    }

    // Assembles a creature with 50 health, the brain chosen by the parameter and a PatrollingAiC
    // companion. A hunter engages what it notices; with false the creature is timid and flees from
    // the player. No frame runs in here, so a test can still change fields before the creature
    // first acts.
    ChaseAiBase* MakeCreature(Vector3 at, bool hunter, std::string name = "Creature") {
        GameObject* go = GameObject::Create(std::move(name));
        go->transform().SetLocalPosition(at);
        auto* status = go->AddComponent<StatusC>();
        status->maxHealth = status->health = 50;
        status->atk = 7;
        go->AddComponent<CharacterController>();
        ChaseAiBase* ai = GetParam() ? static_cast<ChaseAiBase*>(go->AddComponent<AiSwimC>())
                                     : static_cast<ChaseAiBase*>(go->AddComponent<AIsetC>());
        ai->Agressive = hunter;
        ai->speed = 0;  // holds its distance unless a test lets it swim
        ai->bulletPrefab = harpoon;
        go->AddComponent<PatrollingAiC>();
        return ai;
    }

    void Run(float seconds) {
        // The margin of 1e-4 absorbs rounding in the summed time. Without it Run(0.1f) could take
        // a seventh frame when six already make up the 0.1 seconds.
        for (float t = 0; t < seconds - 1e-4f; t += kDt) {
            Engine::Current().Frame(kDt);
        }
    }
    // The harpoon template carries a BulletStatusC too but is not counted, so the result is 0
    // until something is fired.
    static size_t Shots() { return FindObjectsOfType<BulletStatusC>().size(); }
    // Distance with height left out: a shark at (10, 4, 0) is 10 away from a creature at the
    // origin.
    static float Flat(const GameObject& a, const GameObject& b) {
        Vector3 d = a.transform().position() - b.transform().position();
        d.y = 0;
        return glm::length(d);
    }
};

struct Sighting {
    const char* what;
    Vector3 target;
    const char* tag;
    bool engages;
};

TEST_P(ChaseAiTest, NoticesOnlyPlayersAndAlliesInsideItsRangeAndHeight) {
    // The positions bracket the limits: 10 away is noticed and 16 is not, and 4 above is within
    // the height limit while 5 below is outside it.
    const Sighting cases[] = {
        {"player at 10", {10, 0, 0}, "Player", true},
        {"ally at 10", {10, 0, 0}, "Ally", true},
        {"player at 16", {16, 0, 0}, "Player", false},
        {"untagged shark at 10", {10, 0, 0}, "Untagged", false},
        {"enemy at 10", {10, 0, 0}, "Enemy", false},
        {"player 4 above", {10, 4, 0}, "Player", true},
        {"player 5 below", {10, -5, 0}, "Player", false},
    };
    for (const Sighting& c : cases) {
        SCOPED_TRACE(c.what);
        Engine local;
        Fresh();
        GameObject* shark = MakeShark(c.target, c.tag);
        ChaseAiBase* ai = MakeCreature({0, 0, 0}, true);
        Run(0.1f);
        EXPECT_EQ(ai->followState != AIState::Idle, c.engages);
        // MakeCreature sets no tag, so this one has to come from the creature's own components.
        EXPECT_EQ(ai->gameObject().tag(), "Enemy");
        if (c.engages) {
            EXPECT_EQ(ai->followTarget.Get(), &shark->transform());
        }
    }
}

TEST_P(ChaseAiTest, ChasesInRangeThenAttacksWithProjectilesUntilTheTargetLeaves) {
    GameObject* shark = MakeShark({8, 0, 0});
    ChaseAiBase* ai = MakeCreature({0, 0, 0}, true);
    ai->speed = 4;
    // At speed 4, half a second covers about 2 of the 8 between them: nearer than 7, but not yet
    // close enough to attack.
    Run(0.5f);
    EXPECT_EQ(ai->followState, AIState::Moving);
    EXPECT_EQ(Shots(), 0u) << "no attack out of range";
    EXPECT_LT(Flat(ai->gameObject(), *shark), 7.f) << "it swims at the target";
    // Two more seconds would be enough to swim past the shark, so this shows that the creature
    // stops at approachDistance. The extra 0.1 covers one frame's step, which is 4/60 or about
    // 0.07.
    Run(2.f);
    EXPECT_LE(Flat(ai->gameObject(), *shark), ai->approachDistance + 0.1f);
    EXPECT_EQ(ai->followState, AIState::Pausing);
    ASSERT_GE(Shots(), 1u);
    const BulletStatusC* shot = FindObjectOfType<BulletStatusC>();
    EXPECT_EQ(shot->shooterTag, "Enemy");
    EXPECT_EQ(shot->shooter.Get(), &ai->gameObject());
    // It keeps attacking while the target stays in range.
    const size_t before = Shots();
    Run(1.f);
    EXPECT_GT(Shots(), before);
    // Facing the target before it bites.
    const Vector3 to = shark->transform().position() - ai->transform().position();
    // A dot product above 0.9 means the creature faces within about 26 degrees of the target,
    // height aside.
    EXPECT_GT(glm::dot(glm::normalize(Vector3(to.x, 0, to.z)), ai->transform().forward()), 0.9f);
}

TEST_P(ChaseAiTest, NeverPlaysTheLastOfSeveralAttackClips) {
    struct Case {
        std::vector<std::string> clips;
        std::vector<bool> played;
    } cases[] = {{{"A", "B", "C"}, {true, true, false}}, {{"A"}, {true}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clips.size());
        Engine local;
        Fresh();
        MakeShark({1.5f, 0, 0});
        ChaseAiBase* ai = MakeCreature({0, 0, 0}, true);
        auto* clips = ai->gameObject().AddComponent<Animation>();
        // Automatic play would start a clip that the brain did not choose and spoil the record
        // below.
        clips->playAutomatically = false;
        for (const std::string& name : c.clips) {
            Ref<AnimationClip> clip = &AnimationClip::Create(name, 0.2f);
            clips->AddClip(clip, name);
            ai->attackAnimation.push_back(clip);
        }
        // Marks each clip seen playing in any of 600 frames, which is ten seconds of attacks. Of
        // three clips the first two must turn up and the third must not, while a single clip is
        // still played although it is also the last.
        std::vector<bool> played(c.clips.size(), false);
        for (int frame = 0; frame < 600; ++frame) {
            Engine::Current().Frame(kDt);
            for (size_t i = 0; i < c.clips.size(); ++i) {
                played[i] = played[i] || clips->IsPlaying(c.clips[i]);
            }
        }
        EXPECT_EQ(played, c.played);
    }
}

TEST_P(ChaseAiTest, GivesUpBeyondLostSightHealed) {
    // At 110 the shark is inside the hurt creature's search range but beyond the distance at which
    // it gives up. It therefore drops the target within the first few frames, and giving up
    // restores its health from 10 to 50.
    MakeShark({110, 0, 0});
    ChaseAiBase* ai = MakeCreature({0, 0, 0}, true);
    auto* status = ai->GetComponent<StatusC>();
    status->health = 10;  // hurt: it searches 118 around and engages at any height
    Run(0.1f);
    EXPECT_EQ(ai->followState, AIState::Idle);
    EXPECT_EQ(status->health, status->maxHealth);
    Run(0.5f);
    EXPECT_EQ(ai->followState, AIState::Idle) << "healed, it no longer notices so far away";
}

// One way to hold a creature still. The member is a plain function pointer, so the lambdas in the
// table cannot capture anything.
struct Hold {
    const char* what;
    void (*apply)(ChaseAiBase&);
};

TEST_P(ChaseAiTest, FreezesStopChaseAndAttack) {
    const Hold holds[] = {
        {"own freeze", [](ChaseAiBase& ai) { ai.freeze = true; }},
        {"status freeze", [](ChaseAiBase& ai) { ai.GetComponent<StatusC>()->freeze = true; }},
        {"freezeAll", [](ChaseAiBase&) { GlobalConditionC::freezeAll = true; }},
    };
    for (const Hold& h : holds) {
        SCOPED_TRACE(h.what);
        Engine local;
        Fresh();
        GameObject* shark = MakeShark({1.5f, 0, 0});
        ChaseAiBase* ai = MakeCreature({0, 0, 0}, true);
        ai->speed = 4;
        // The hold is in place before the first frame. At 1.5 away the creature is close enough to
        // attack, so any shot or movement means the hold leaked.
        h.apply(*ai);
        Run(1.f);
        EXPECT_EQ(Shots(), 0u);
        EXPECT_NEAR(Flat(ai->gameObject(), *shark), 1.5f, 1e-3f);
        // The global freeze must keep the brain from engaging at all; for the two holds on a
        // single creature the state is left open.
        if (GlobalConditionC::freezeAll) {
            EXPECT_EQ(ai->followState, AIState::Idle);
        }
    }
}

TEST_P(ChaseAiTest, SkillsNeedTheBandAndNoSilence) {
    struct Case {
        const char* what;
        float distance;
        bool silenced;
        size_t shots;
    } cases[] = {
        {"inside the band", 5, false, 1},
        {"too close", 1, false, 0},
        {"too far", 12, false, 0},
        {"silenced", 5, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Engine local;
        Fresh();
        MakeShark({c.distance, 0, 0});
        ChaseAiBase* ai = MakeCreature({0, 0, 0}, true);
        ai->approachDistance = 0;  // no basic attacks
        // A few frames let the creature take up its target before it is told to use the skill.
        Run(0.1f);
        ai->GetComponent<StatusC>()->silence = c.silenced;
        // The last two arguments are the band of distances in which the skill may fire, here 2 to
        // 10: 5 is inside, 1 too close and 12 too far.
        ai->ActivateSkill(harpoon, 9, 9, "cast", 2, 10);
        Run(1.f);
        EXPECT_EQ(Shots(), c.shots);
        // Both flags must be clear after a refused skill too, since a creature left frozen would
        // neither chase nor attack.
        EXPECT_FALSE(ai->castSkill);
        EXPECT_FALSE(ai->freeze);
    }
}

TEST_P(ChaseAiTest, AHitDuringTheWindUpCancelsTheShotAndKnocksItBack) {
    MakeShark({1.5f, 0, 0});
    ChaseAiBase* ai = MakeCreature({0, 0, 0}, true);
    // This stops inside the wind-up, after the attack has begun and before its projectile appears;
    // a longer run would let the shot out first.
    Run(0.1f);
    ASSERT_TRUE(ai->attacking);
    const Vector3 before = ai->transform().position();
    // Sending the blow by name also checks that Flinch is registered as a message, which a direct
    // call would not.
    EXPECT_EQ(ai->gameObject().SendMessage("Flinch", Value(Vector3(-1, 0, 0))), 1);
    EXPECT_TRUE(ai->cancelAttack);
    Run(0.3f);
    EXPECT_EQ(Shots(), 0u);
    EXPECT_FALSE(ai->attacking);
    EXPECT_FALSE(ai->flinch);
    // The blow points along negative x, away from the shark at 1.5, so x must fall by more than 1.
    EXPECT_LT(ai->transform().position().x, before.x - 1.f) << "pushed along the blow";
}

TEST_P(ChaseAiTest, StableCreaturesIgnoreHits) {
    MakeShark({1.5f, 0, 0});
    ChaseAiBase* ai = MakeCreature({0, 0, 0}, true);
    ai->stability = true;
    Run(0.1f);
    // The blow lands at the same point of the wind-up that cancels an ordinary creature's attack;
    // here the attack runs on and yields its one shot.
    ai->Flinch({-1, 0, 0});
    Run(0.4f);
    EXPECT_FALSE(ai->cancelAttack);
    EXPECT_EQ(Shots(), 1u);
}

struct Flight {
    float distance;
    bool startsRunning;
    bool running;
};

TEST_P(ChaseAiTest, TimidCreaturesFleeFromThePlayer) {
    // Starting and stopping have different limits. A shark at 10 starts the flight and one at 35
    // ends it, but at 25 the creature keeps doing what it did before, so it does not flip between
    // the two near a single edge.
    const Flight cases[] = {
        {10, false, true}, {25, false, false}, {25, true, true}, {35, true, false}};
    for (const Flight& c : cases) {
        SCOPED_TRACE(c.distance);
        Engine local;
        Fresh();
        MakeShark({c.distance, 0, 0});
        ChaseAiBase* ai = MakeCreature({0, 0, 0}, false);
        auto* companion = ai->GetComponent<PatrollingAiC>();
        companion->Run = c.startsRunning;
        Run(0.1f);
        EXPECT_EQ(companion->Run, c.running);
        EXPECT_EQ(ai->detectRange, 0);
        EXPECT_EQ(ai->followState, AIState::Idle) << "timid creatures never engage by proximity";
    }
}

TEST_P(ChaseAiTest, NoPlayerYetNoFlight) {
    MakeShark({5, 0, 0}, "Untagged");  // before the mission starts
    ChaseAiBase* ai = MakeCreature({0, 0, 0}, false);
    Run(0.5f);
    EXPECT_FALSE(ai->GetComponent<PatrollingAiC>()->Run);
}

TEST_P(ChaseAiTest, AFleeingCreatureDartsAwayWithoutRests) {
    GameObject* shark = MakeShark({5, 0, 0});
    ChaseAiBase* ai = MakeCreature({0, 0, 0}, false);
    ai->movingAnimation = &AnimationClip::Create("dart", 1);
    auto* companion = ai->GetComponent<PatrollingAiC>();
    companion->runSpeed = 4;
    // With legs of half a second the run spans several of them, so a rest between two would cost
    // distance.
    companion->moveDuration = 0.5f;
    Run(1.5f);
    EXPECT_TRUE(companion->Run);
    EXPECT_EQ(companion->i, 1);
    EXPECT_EQ(companion->idleDuration, 0) << "no rests while fleeing";
    EXPECT_EQ(companion->speed, companion->runSpeed);
    EXPECT_EQ(companion->state, 1);
    // From 5 away, 1.5 seconds at speed 4 can add 6 and reach 11; asking for more than 9 leaves
    // room for turning and starting.
    EXPECT_GT(Flat(ai->gameObject(), *shark), 9.f) << "darting away from the shark";
}

TEST_P(ChaseAiTest, ARecoilPausesTheFlightThenItRunsOn) {
    MakeShark({10, 0, 0});
    ChaseAiBase* ai = MakeCreature({0, 0, 0}, false);
    auto* companion = ai->GetComponent<PatrollingAiC>();
    Run(0.1f);
    ASSERT_TRUE(companion->Run);
    ai->Flinch({0, 0, 1});
    // The recoil works by changing the companion's durations to 2 at rest and 0 moving. It still
    // holds 1.55 seconds after the blow, and by 1.75 seconds the flight's values of 0 and 3 are
    // back.
    Run(0.05f);
    EXPECT_EQ(companion->idleDuration, 2);
    EXPECT_EQ(companion->moveDuration, 0);
    Run(1.5f);
    EXPECT_EQ(companion->state, 0) << "held at rest";
    Run(0.2f);
    EXPECT_TRUE(companion->Run);
    EXPECT_EQ(companion->moveDuration, 3);
    EXPECT_EQ(companion->idleDuration, 0);
}

TEST_P(ChaseAiTest, DeathSwitchesTheCompanionAndOnlyTheLandBrainOff) {
    MakeShark({1.5f, 0, 0});
    ChaseAiBase* ai = MakeCreature({0, 0, 0}, true);
    Run(0.1f);
    // Damage of 1000 against 50 health kills in one call. No frame runs afterwards, so the
    // switching off must happen within that call.
    ai->GetComponent<StatusC>()->OnDamage(1000, 0);
    EXPECT_EQ(ai->enabled(), GetParam()) << "the swimming brain is left running";
    EXPECT_FALSE(ai->GetComponent<PatrollingAiC>()->enabled());
}

// Both brains derive from ChaseAiBase, so a lookup that was too loose could return the other kind;
// it must give null instead.
TEST_P(ChaseAiTest, LookupsByNameReachOnlyTheirOwnKind) {
    ChaseAiBase* ai = MakeCreature({0, 0, 0}, true);
    const bool swims = GetParam();
    EXPECT_EQ(ai->gameObject().GetComponent("AIsetC") != nullptr, !swims);
    EXPECT_EQ(ai->gameObject().GetComponent("AiSwimC") != nullptr, swims);
    EXPECT_EQ(ai->gameObject().GetComponent<AIsetC>() != nullptr, !swims);
}

// The names follow the same mapping as MakeCreature, true for AiSwimC, and replace the plain index
// in the test names.
INSTANTIATE_TEST_SUITE_P(BothBrains, ChaseAiTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "AiSwimC" : "AIsetC";
                         });

}  // namespace
