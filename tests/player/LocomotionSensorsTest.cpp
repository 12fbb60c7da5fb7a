/*
 * Checks two components that turn surroundings or keys into movement decisions. The obstruction
 * detector casts rays from its child points and, while the player pushes forward, takes control
 * away from the motor when a ray meets a listed tag. The keyboard-steered shark picks one clip and
 * one motion per frame from the held keys. Both are driven through the static Input state and
 * stepped with engine frames, so that state is released after each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "anim/Animation.h"
#include "core/Core.h"
#include "input/Input.h"
#include "physics/BoxCollider.h"
#include "player/AttackTriggerC.h"
#include "player/CharacterMotorC.h"
#include "player/ObstructionDetector.h"
#include "player/SharkMovement.h"

namespace tf {
namespace {

constexpr float kDt = 0.05f;

// A player with a motor and an attack controller; its sensor child has two
// forward-facing points: the first faces a "Coral" block, the second a
// "Rock" block, each half a unit ahead.
class ObstructionTest : public ::testing::Test {
protected:
    // The blocks are 0.4 deep and centred at z = 0.7, so their near faces lie at 0.7 - 0.2 = 0.5.
    // Gravity is off so that the motor doesn't carry the player and its sensor points below the
    // blocks. The detector is left for the tests to add, since adding it is itself under test.
    ObstructionTest() {
        player = GameObject::Create("Player");
        motor = player->AddComponent<CharacterMotorC>();
        motor->movement.gravity = 0;
        attacker = player->AddComponent<AttackTriggerC>();
        sensor = GameObject::Create("Sensor", &player->transform());
        GameObject::Create("CoralPoint", &sensor->transform());
        GameObject::Create("RockPoint", &sensor->transform())->transform().SetPosition({5, 0, 0});
        Block("Coral", {0, 0, 0.7f});
        Block("Rock", {5, 0, 0.7f});
    }
    ~ObstructionTest() override { Input::ReleaseAll(); }

    void Block(const std::string& tag, Vector3 at) {
        auto* go = GameObject::Create(tag);
        go->transform().SetPosition(at);
        go->SetTag(tag);
        go->AddComponent<BoxCollider>()->size = {0.4f, 0.4f, 0.4f};
    }

    // Members are built before the constructor body runs, so the engine exists by the time the
    // first GameObject is created there.
    Engine engine;
    GameObject* player = nullptr;
    CharacterMotorC* motor = nullptr;
    AttackTriggerC* attacker = nullptr;
    GameObject* sensor = nullptr;
};

TEST_F(ObstructionTest, EnablingCollectsThePointsAndTheMotor) {
    // No frame runs between this line and the checks: adding the component is enough to rename the
    // sensor, collect its children in order and find the motor and attacker on the parent.
    auto* detector = sensor->AddComponent<ObstructionDetector>();
    EXPECT_EQ(sensor->name, "ObstructionPointsParent");
    ASSERT_EQ(detector->detectionPoints.size(), 2u);
    EXPECT_EQ(detector->detectionPoints[1]->gameObject().name, "RockPoint");
    EXPECT_EQ(detector->Controller, motor);
    EXPECT_EQ(detector->Attacker, attacker);
}

struct ObstructionCase {
    const char* name;
    std::vector<std::string> tags;
    float vertical;
    bool attacking;
    bool canControlBefore;
    bool canControlAfter;
};

TEST_F(ObstructionTest, ForwardPushAgainstListedTagsTakesControl) {
    // Where the flag is expected to change, it starts at the opposite value, so a detector that
    // did nothing would fail. Rows that keep the flag cover no push and an attack in progress. An
    // empty tag list or a backward pull returns control instead of leaving it alone.
    const ObstructionCase cases[] = {
        {"listed tag ahead", {"Rock"}, 1, false, true, false},
        {"search goes past other tags", {"Kelp", "Rock"}, 0.3f, false, true, false},
        {"first point's tag", {"Coral"}, 1, false, true, false},
        {"no listed tag ahead", {"Kelp"}, 1, false, false, true},
        {"no tags never block", {}, 1, false, false, true},
        {"pulling back frees", {"Rock"}, -1, false, false, true},
        {"no push keeps the flag", {"Rock"}, 0, false, false, false},
        {"attacking keeps the flag", {"Rock"}, 1, true, true, true},
    };
    // One detector serves all cases; each case sets the tags, the attack flag, the control flag
    // and the axis anew, so nothing carries over.
    auto* detector = sensor->AddComponent<ObstructionDetector>();
    for (const ObstructionCase& c : cases) {
        SCOPED_TRACE(c.name);
        detector->obstacleTags = c.tags;
        attacker->isAttacking = c.attacking;
        motor->canControl = c.canControlBefore;
        Input::SetAxisOverride("Vertical", c.vertical);
        engine.Frame(kDt);
        EXPECT_EQ(motor->canControl, c.canControlAfter);
    }
}

TEST_F(ObstructionTest, RaysReachOnlyObstructionDistance) {
    auto* detector = sensor->AddComponent<ObstructionDetector>();
    detector->obstacleTags = {"Rock"};
    engine.Frame(kDt);
    EXPECT_TRUE(detector->isBiengObstructed(1));
    // The block's face is 0.5 away, so a reach of 0.4 ends before it, while the default reach used
    // above gets there.
    detector->obstructionDistance = 0.4f;
    EXPECT_FALSE(detector->isBiengObstructed(1));
}

struct KeyCase {
    std::vector<KeyCode> held;
    const char* clip;
};

// A keyboard-steered shark model with every clip it can play.
class SharkMovementTest : public ::testing::Test {
protected:
    void TearDown() override { Input::ReleaseAll(); }
    Engine engine;
};

TEST_F(SharkMovementTest, FirstHeldKeyChoosesTheOnlyMove) {
    const char* clips[] = {"FastSwim", "SlowSwim", "LT",      "RT",     "DiveOut",
                           "DiveIn",   "Attack1",  "Attack2", "Attack3"};
    for (const char* n : clips) {
        AnimationClip::Create(n, 1, WrapMode::Loop);
    }
    const KeyCase cases[] = {
        {{KeyCode::I, KeyCode::J}, "FastSwim"},
        {{}, "SlowSwim"},
        {{KeyCode::J, KeyCode::L}, "LT"},
        {{KeyCode::L}, "RT"},
        {{KeyCode::O, KeyCode::P}, "DiveOut"},
        {{KeyCode::P, KeyCode::K}, "DiveIn"},
        {{KeyCode::K, KeyCode::M}, "Attack1"},
        {{KeyCode::N, KeyCode::M}, "Attack2"},
        {{KeyCode::N}, "Attack3"},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.clip);
        auto* go = GameObject::Create("Shark");
        auto* anim = go->AddComponent<Animation>();
        // Automatic play is off, so a clip found playing was started by the movement component.
        anim->playAutomatically = false;
        for (const char* n : clips) {
            anim->AddClip(AnimationClip::Find(n), n);
        }
        auto* shark = go->AddComponent<SharkMovement>();
        for (KeyCode k : c.held) {
            Input::SetKeyState(k, true);
        }
        engine.Frame(kDt);
        for (const char* n : clips) {
            EXPECT_EQ(anim->IsPlaying(n), std::string(n) == c.clip) << n;
        }

        // Every case gets a new shark at the origin with no rotation, so position and angle are
        // exactly what one frame added. Swimming and attacking move it along z, the other keys
        // turn it by speed times kDt degrees. m_moveSpeed serves both as the forward speed of fast
        // swimming and attacks and as the turning rate of the dives.
        const Transform& t = go->transform();
        const std::string clip = c.clip;
        if (clip == "SlowSwim") {
            EXPECT_NEAR(t.position().z, shark->moveSpeed * kDt, 1e-4f);
        } else if (clip == "FastSwim" || clip.starts_with("Attack")) {
            EXPECT_NEAR(t.position().z, shark->m_moveSpeed * kDt, 1e-4f);
            EXPECT_NEAR(t.forward().z, 1, 1e-5f);
        } else if (clip == "LT" || clip == "RT") {
            EXPECT_EQ(t.forward().x < 0, clip == "LT");
            EXPECT_NEAR(Quat::Angle(Quat::identity, t.rotation()), shark->n_moveSpeed * kDt, 1e-3f);
        } else {
            EXPECT_EQ(t.forward().y > 0, clip == "DiveOut");
            EXPECT_NEAR(Quat::Angle(Quat::identity, t.rotation()), shark->m_moveSpeed * kDt, 1e-3f);
        }
        Input::ReleaseAll();
        Destroy(go);
        engine.Frame(kDt);
    }
}

}  // namespace
}  // namespace tf
