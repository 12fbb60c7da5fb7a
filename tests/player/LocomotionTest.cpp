/*
 * Drives a shark with simulated sticks and keys and measures how far it moves, how it tilts and
 * what it animates, one engine frame at a time. UnderwaterControllerC reads the input, moves the
 * character controller and picks a legacy clip or feeds the animator; the input controller chooses
 * its speed, and pausing or freezing stops it. The last tests drive CharacterMotorC alone, without
 * the swimming component. Cases in a loop release the input and destroy their shark before the
 * next one begins.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "anim/Animation.h"
#include "anim/Animator.h"
#include "anim/AnimatorController.h"
#include "core/Core.h"
#include "input/Input.h"
#include "physics/BoxCollider.h"
#include "physics/CharacterController.h"
#include "player/AttackTriggerC.h"
#include "player/CharacterMotorC.h"
#include "player/PlayerInputControllerC.h"
#include "player/PlayerMecanimAnimationC.h"
#include "player/StatusC.h"
#include "player/UnderwaterControllerC.h"

namespace tf {
namespace {

constexpr float kDt = 0.1f;

// A shark in open water with a character controller; the swim clips are
// legacy clips on the shark itself.
class LocomotionTest : public ::testing::Test {
protected:
    // Input and isRunning are static and outlive the fixture's engine, so a held key or a sprint
    // would leak into the next test.
    void TearDown() override {
        Input::ReleaseAll();
        PlayerMecanimAnimationC::isRunning = false;
    }

    // The angles go to Quat::Euler unchanged, so {0, 90, 0} turns the nose toward +x. Each shark
    // starts at a height of 50, clear of the sloped ground that one test puts near 48.
    GameObject* Shark(Vector3 yawPitch = {0, 0, 0}) {
        auto* go = GameObject::Create("Shark");
        go->transform().SetPosition({0, 50, 0});
        go->transform().SetRotation(Quat::Euler(yawPitch));
        go->AddComponent<CharacterController>();
        return go;
    }

    // Runs one frame and returns how far the shark moved in it.
    Vector3 Step(GameObject* go) {
        const Vector3 before = go->transform().position();
        engine.Frame(kDt);
        return go->transform().position() - before;
    }

    Engine engine;
};

void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.z, expected.z, 1e-3f);
}

struct SwimCase {
    const char* name;
    float vertical;
    bool rise;
    bool dive;
    Vector3 yawPitch;
    Vector3 perSpeed;  // world displacement per second, divided by swimSpeed
};

TEST_F(LocomotionTest, SwimDisplacementFollowsInputInTheSharksFrame) {
    // A vertical key weighs twice as much as a full push: forward plus climb gives (0, 2, 1),
    // whose length is about 2.236, hence 0.8944 up and 0.4472 ahead. A partial push counts twice,
    // once in the direction and once in the speed, so half forward yields 0.5 * 0.5 = 0.25. With
    // both keys held, rising wins.
    const SwimCase cases[] = {
        {"no input", 0, false, false, {0, 0, 0}, {0, 0, 0}},
        {"climb while forward", 1, true, false, {0, 0, 0}, {0, 0.8944f, 0.4472f}},
        {"half forward", 0.5f, false, false, {0, 0, 0}, {0, 0, 0.25f}},
        {"dive", 0, false, true, {0, 0, 0}, {0, -1, 0}},
        {"both keys rise", 0, true, true, {0, 0, 0}, {0, 1, 0}},
        {"turned right", 1, false, false, {0, 90, 0}, {1, 0, 0}},
    };
    for (const SwimCase& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* go = Shark(c.yawPitch);
        auto* swim = go->AddComponent<UnderwaterControllerC>();
        Input::SetAxisOverride("Vertical", c.vertical);
        Input::SetKeyState(KeyCode::U, c.rise);
        Input::SetKeyState(KeyCode::I, c.dive);
        const Vector3 moved = Step(go);
        // Dividing by the speed and the frame time leaves a pure direction and scale, so the table
        // holds whatever the default swimSpeed is.
        ExpectNear(moved / (swim->swimSpeed * kDt), c.perSpeed);
        Input::ReleaseAll();
        Destroy(go);
        engine.Frame(kDt);
    }
}

TEST_F(LocomotionTest, SwimUpRemembersTheHeldKey) {
    GameObject* go = Shark();
    auto* swim = go->AddComponent<UnderwaterControllerC>();
    Input::SetKeyState(KeyCode::I, true);
    engine.Frame(kDt);
    // Diving is stored as -2, the same weight that shapes the mixed directions above, and it falls
    // back to 0 on the first frame without the key.
    EXPECT_EQ(swim->swimUp, -2);
    Input::SetKeyState(KeyCode::I, false);
    engine.Frame(kDt);
    EXPECT_EQ(swim->swimUp, 0);
}

struct ClipCase {
    float horizontal;
    float vertical;
    const char* clip;
};

TEST_F(LocomotionTest, LegacyClipFollowsTheSticks) {
    // Sideways input takes precedence over a full forward push, but 0.05 is too little to count as
    // a turn and leaves the forward clip playing. Exactly one of the five clips may play in each
    // case.
    const ClipCase cases[] = {
        {0.5f, 1, "right"}, {-0.5f, 1, "left"}, {0.05f, 0.5f, "forward"},
        {0, -0.5f, "back"}, {0, 0, "idle"},
    };
    const char* names[] = {"idle", "forward", "right", "left", "back"};
    for (const char* n : names) {
        AnimationClip::Create(std::string("swim_") + n, 1, WrapMode::Loop);
    }
    for (const ClipCase& c : cases) {
        SCOPED_TRACE(c.clip);
        GameObject* go = Shark();
        auto* anim = go->AddComponent<Animation>();
        anim->playAutomatically = false;
        for (const char* n : names) {
            anim->AddClip(AnimationClip::Find(std::string("swim_") + n), std::string("swim_") + n);
        }
        auto* swim = go->AddComponent<UnderwaterControllerC>();
        swim->swimIdle = AnimationClip::Find("swim_idle");
        swim->swimForward = AnimationClip::Find("swim_forward");
        swim->swimRight = AnimationClip::Find("swim_right");
        swim->swimLeft = AnimationClip::Find("swim_left");
        swim->swimBack = AnimationClip::Find("swim_back");
        Input::SetAxisOverride("Horizontal", c.horizontal);
        Input::SetAxisOverride("Vertical", c.vertical);
        engine.Frame(kDt);
        for (const char* n : names) {
            EXPECT_EQ(anim->IsPlaying(std::string("swim_") + n), std::string(n) == c.clip) << n;
        }
        Input::ReleaseAll();
        Destroy(go);
        engine.Frame(kDt);
    }
}

TEST_F(LocomotionTest, StateMachineReceivesTheSticks) {
    GameObject* go = Shark();
    auto* animator = go->AddComponent<Animator>();
    std::string error;
    animator->controller = AnimatorController::LoadAsset("shark", error);
    ASSERT_TRUE(animator->controller) << error;
    // useMecanim switches the swimming component from legacy clips to the animator, whose two
    // parameters must then receive the raw stick values, sign included.
    go->AddComponent<AttackTriggerC>()->useMecanim = true;
    go->AddComponent<PlayerMecanimAnimationC>()->animator = animator;
    go->AddComponent<UnderwaterControllerC>();
    Input::SetAxisOverride("Horizontal", -0.3f);
    Input::SetAxisOverride("Vertical", 0.7f);
    engine.Frame(kDt);
    EXPECT_FLOAT_EQ(animator->GetFloat("horizontal"), -0.3f);
    EXPECT_FLOAT_EQ(animator->GetFloat("vertical"), 0.7f);
}

TEST_F(LocomotionTest, PausedGameNeitherMovesNorAnimates) {
    AnimationClip::Create("pause_forward", 1, WrapMode::Loop);
    GameObject* go = Shark();
    auto* anim = go->AddComponent<Animation>();
    anim->playAutomatically = false;
    anim->AddClip(AnimationClip::Find("pause_forward"), "pause_forward");
    auto* swim = go->AddComponent<UnderwaterControllerC>();
    swim->swimForward = AnimationClip::Find("pause_forward");
    Input::SetAxisOverride("Vertical", 1);
    Input::SetKeyState(KeyCode::U, true);
    // With the time scale at zero a frame still runs, but it has no duration. Beyond standing
    // still, the shark must not start a clip or even take note of the held key, so swimUp stays 0.
    Time::timeScale = 0;
    ExpectNear(Step(go), {0, 0, 0});
    EXPECT_FALSE(anim->IsPlaying("pause_forward"));
    EXPECT_EQ(swim->swimUp, 0);
}

TEST_F(LocomotionTest, DivingOntoSlopedTerrainTiltsTheShark) {
    // Both floors have the same shape, place and 20 degree slope and differ only in name, so the
    // name alone decides whether the shark adapts to the ground.
    for (const char* floor : {"SeaTerrain", "Wreck"}) {
        SCOPED_TRACE(floor);
        auto* ground = GameObject::Create(floor);
        ground->transform().SetPosition({0, 48, 0});
        ground->transform().SetRotation(Quat::Euler(20, 0, 0));
        ground->AddComponent<BoxCollider>()->size = {20, 1, 20};
        GameObject* go = Shark();
        go->AddComponent<UnderwaterControllerC>();
        Input::SetKeyState(KeyCode::I, true);
        // Ten frames make one second of diving, enough to reach the floor from above.
        for (int i = 0; i < 10; ++i) {
            engine.Frame(kDt);
        }
        const float tilt = Vec3::Angle(go->transform().up(), Vec3::up);
        if (std::string(floor) == "SeaTerrain") {
            // The tilt is checked as a range: it must have begun, but may not go past the slope's
            // 20 degrees by more than a small tolerance.
            EXPECT_GT(tilt, 1.0f);
            EXPECT_LT(tilt, 20.5f);
        } else {
            EXPECT_NEAR(tilt, 0, 1e-3f);
        }
        Input::ReleaseAll();
        Destroy(go);
        Destroy(ground);
        engine.Frame(kDt);
    }
}

struct SpeedCase {
    bool running;
    float vertical;
    float speed;
};

TEST_F(LocomotionTest, SpeedSelectorPicksWalkOrSprint) {
    // Sprinting needs both the running flag and a push of at least 0.5 in either direction; 0.4
    // stays at walking speed. The exact threshold between 0.4 and 0.5 is not pinned down.
    const SpeedCase cases[] = {
        {false, 1, 6},
        {true, 0.4f, 6},
        {true, 0.5f, 12},
        {true, -0.5f, 12},
    };
    for (const SpeedCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.running << " " << c.vertical);
        GameObject* go = Shark();
        go->AddComponent<PlayerInputControllerC>();
        auto* swim = go->AddComponent<UnderwaterControllerC>();
        PlayerMecanimAnimationC::isRunning = c.running;
        Input::SetAxisOverride("Vertical", c.vertical);
        // This first frame lets the selector set the speed; the displacement is measured in a
        // second frame, when that speed is sure to be in use.
        engine.Frame(kDt);
        EXPECT_FLOAT_EQ(swim->swimSpeed, c.speed);
        // The displacement still scales with the push: 0.5 at 12 is 3 per second.
        const float push = std::min(std::abs(c.vertical), 1.0f);
        // The push enters twice, as in the swim table: walking at 0.4 covers 0.4 * 0.4 * 6 * 0.1 =
        // 0.096 in the frame.
        EXPECT_NEAR(std::abs(Step(go).z), push * push * c.speed * kDt, 1e-3f);
        Input::ReleaseAll();
        Destroy(go);
        engine.Frame(kDt);
    }
}

TEST_F(LocomotionTest, FrozenSharkOnlyClearsTheMotorInput) {
    GameObject* go = Shark();
    auto* motor = go->AddComponent<CharacterMotorC>();
    motor->movement.gravity = 0;
    auto* stat = go->AddComponent<StatusC>();
    auto* swim = go->AddComponent<UnderwaterControllerC>();
    stat->freeze = true;
    // A direction left over from before the freeze would keep the motor moving, so it has to be
    // cleared, not just left without updates. Gravity is off, so any movement measured below would
    // come from input.
    motor->inputMoveDirection = {1, 0, 0};
    Input::SetAxisOverride("Vertical", 1);
    Input::SetKeyState(KeyCode::U, true);
    engine.Frame(kDt);
    ExpectNear(motor->inputMoveDirection, {0, 0, 0});
    ExpectNear(Step(go), {0, 0, 0});
    EXPECT_EQ(swim->swimUp, 0);
}

TEST_F(LocomotionTest, MotorMovesByInputOnlyUnderControl) {
    for (bool control : {true, false}) {
        SCOPED_TRACE(control);
        GameObject* go = Shark();
        auto* motor = go->AddComponent<CharacterMotorC>();
        motor->movement.gravity = 0;
        motor->canControl = control;
        // The direction is set in both cases, so only canControl separates moving from standing.
        // Under control the motor reaches its full forward speed within the first frame, with no
        // build-up.
        motor->inputMoveDirection = {0, 0, 1};
        const Vector3 moved = Step(go);
        ExpectNear(moved, {0, 0, control ? motor->movement.maxForwardSpeed * kDt : 0});
        Destroy(go);
        engine.Frame(kDt);
    }
}

TEST_F(LocomotionTest, MotorSinksNoFasterThanMaxFallSpeed) {
    GameObject* go = Shark();
    auto* motor = go->AddComponent<CharacterMotorC>();
    motor->movement.gravity = 10;
    motor->movement.maxFallSpeed = 2;
    EXPECT_NEAR(Step(go).y, -1.0f * kDt, 1e-3f);  // one frame of gravity: 1 per second
    // Each frame adds 10 * 0.1 = 1 per second, so without the limit the sink would be at 6 per
    // second after these frames. It must hold at 2 instead, both in the distance covered and in
    // the reported velocity.
    for (int i = 0; i < 5; ++i) {
        engine.Frame(kDt);
    }
    EXPECT_NEAR(Step(go).y, -2.0f * kDt, 1e-3f);
    EXPECT_FLOAT_EQ(motor->velocity().y, -2);
}

}  // namespace
}  // namespace tf
