/*
 * Drives a shark through whole engine frames and checks how key presses, axis input and attack
 * flags come out as animator parameters, swim speed, aim mode and mixed clips. Each test sets
 * input or flags, steps the engine, and only then reads the result, because the components do
 * their work inside a frame. The running flag and the input settings are static, so they are
 * shared by everything that reads them and do not belong to one shark. The last two tests add a
 * camera rig and a separate model to the scene.
 */
#include <gtest/gtest.h>

#include <string>

#include "anim/Animation.h"
#include "anim/Animator.h"
#include "anim/AnimatorController.h"
#include "core/Core.h"
#include "input/Input.h"
#include "physics/CharacterController.h"
#include "player/ARPGcameraC.h"
#include "player/AttackTriggerC.h"
#include "player/PlayerInputControllerC.h"
#include "player/PlayerMecanimAnimationC.h"
#include "player/SwitchAimModeC.h"
#include "player/UnderwaterControllerC.h"
#include "player/UpperBodyAnimationMixC.h"

namespace tf {
namespace {

constexpr float kDt = 0.05f;

// A shark on the shark state machine, with its speed selector and swim controller.
class PlayerAnimationTest : public ::testing::Test {
protected:
    // The controller asset must load before anything else is worth checking, so a failed load ends
    // the set-up with its error text. Nothing here assigns driver->animator; the first test checks
    // that it has been found by the time the closing frame has run.
    void SetUp() override {
        shark = GameObject::Create("Shark");
        shark->AddComponent<CharacterController>();
        animator = shark->AddComponent<Animator>();
        std::string error;
        animator->controller = AnimatorController::LoadAsset("shark", error);
        ASSERT_TRUE(animator->controller) << error;
        attacker = shark->AddComponent<AttackTriggerC>();
        attacker->useMecanim = true;
        driver = shark->AddComponent<PlayerMecanimAnimationC>();
        swim = shark->AddComponent<UnderwaterControllerC>();
        shark->AddComponent<PlayerInputControllerC>();
        engine.Frame(kDt);
    }
    // Taps and axis overrides are made through static calls and not through the engine member, so
    // they are let go here to keep them from reaching the next test.
    void TearDown() override { Input::ReleaseAll(); }
    // One tap and one frame make one toggle, so two calls bring running back to where it was.
    void PressR() {
        Input::TapKey(KeyCode::R);
        engine.Frame(kDt);
    }

    Engine engine;
    GameObject* shark = nullptr;
    Animator* animator = nullptr;
    AttackTriggerC* attacker = nullptr;
    PlayerMecanimAnimationC* driver = nullptr;
    UnderwaterControllerC* swim = nullptr;
};

TEST_F(PlayerAnimationTest, RTogglesRunningAndRunningSwimsAtSprintSpeedWhenPushedHalfway) {
    EXPECT_EQ(driver->animator.Get(), animator);
    struct Case {
        float vertical;
        // A push of 0.5 is the first to sprint, and its sign does not matter: 0.4 stays at 6,
        // while 0.5 and -0.5 both give 12. The closing 0 shows that the speed drops back to 6
        // while running is still on.
        float speed;
    } cases[] = {{0.4f, 6}, {0.5f, 12}, {-0.5f, 12}, {1, 12}, {0, 6}};
    PressR();
    EXPECT_TRUE(PlayerMecanimAnimationC::isRunning);
    EXPECT_TRUE(animator->GetBool("isRunning"));
    for (const Case& c : cases) {
        Input::SetAxisOverride("Vertical", c.vertical);
        engine.Frame(kDt);
        EXPECT_FLOAT_EQ(swim->swimSpeed, c.speed) << "Vertical " << c.vertical;
    }
    PressR();
    EXPECT_FALSE(PlayerMecanimAnimationC::isRunning);
    EXPECT_FALSE(animator->GetBool("isRunning"));
    // Even a full push gives 6 once running is off, so sprinting needs both the flag and the push.
    Input::SetAxisOverride("Vertical", 1);
    engine.Frame(kDt);
    EXPECT_FLOAT_EQ(swim->swimSpeed, 6);
}

TEST_F(PlayerAnimationTest, DuringAnAttackOrFlinchRIsIgnoredAndHurtFollowsTheFlinch) {
    attacker->flinch = true;
    PressR();
    EXPECT_FALSE(PlayerMecanimAnimationC::isRunning);
    EXPECT_TRUE(animator->GetBool("hurt"));
    attacker->flinch = false;
    // The flinch is cleared first, so casting alone has to block the key this time, and hurt has
    // to fall back to false.
    attacker->isCasting = true;
    PressR();
    EXPECT_FALSE(PlayerMecanimAnimationC::isRunning);
    EXPECT_FALSE(animator->GetBool("hurt"));
    EXPECT_TRUE(driver->attacking);
    attacker->isCasting = false;
    PressR();
    EXPECT_TRUE(PlayerMecanimAnimationC::isRunning);
}

TEST_F(PlayerAnimationTest, TheTailBeatsWithSpeedAndAFlinchPlaysTheHurtJolt) {
    struct Case {
        float vertical;
        bool running;
        // The rates fit push times swim speed over five, with 0.5 as the value at rest: 0.5 * 6 /
        // 5 = 0.6, 1 * 6 / 5 = 1.2 and, when running, 1 * 12 / 5 = 2.4.
        float rate;
    } cases[] = {{0, false, 0.5f}, {0.5f, false, 0.6f}, {1, false, 1.2f}, {1, true, 2.4f}};
    for (const Case& c : cases) {
        PlayerMecanimAnimationC::isRunning = c.running;
        Input::SetAxisOverride("Vertical", c.vertical);
        engine.Frame(kDt);
        engine.Frame(kDt);  // the speed selector's choice reaches the swim controller
        EXPECT_NEAR(animator->GetFloat("swimRate"), c.rate, 1e-4f) << c.vertical;
    }
    // The last case left the static flag on, so it is cleared before the flinch is tried.
    PlayerMecanimAnimationC::isRunning = false;
    attacker->flinch = true;
    engine.Frame(kDt);
    engine.Frame(kDt);
    EXPECT_EQ(animator->GetCurrentStateName(), "Hurt");
    attacker->flinch = false;
    // Ten frames of 0.05 s give the state machine half a second to leave the hurt state.
    for (int i = 0; i < 10; ++i) {
        engine.Frame(kDt);
    }
    EXPECT_NE(animator->GetCurrentStateName(), "Hurt");
}

TEST_F(PlayerAnimationTest, PTwiceReturnsToTheStartingAimCameraAndLock) {
    auto* camera = GameObject::Create("Camera");
    auto* rig = camera->AddComponent<ARPGcameraC>();
    attacker->Maincam = &camera->transform();
    auto* zoom = GameObject::Create("ZoomPoint");
    attacker->cameraZoomPoint = &zoom->transform();
    shark->AddComponent<SwitchAimModeC>();
    // The switch gets one frame with the untouched rig before the first tap, so the starting
    // values exist to be returned to.
    engine.Frame(kDt);

    Input::TapKey(KeyCode::P);
    engine.Frame(kDt);
    EXPECT_EQ(attacker->aimingType, AimType::Raycast);
    EXPECT_EQ(rig->target.Get(), &zoom->transform());
    EXPECT_FLOAT_EQ(rig->targetHeight, 1.2f);
    EXPECT_TRUE(rig->lockOn);

    // The test never sets the values expected after this tap; they are the ones the rig and
    // attacker had before the first tap.
    Input::TapKey(KeyCode::P);
    engine.Frame(kDt);
    EXPECT_EQ(attacker->aimingType, AimType::Normal);
    EXPECT_EQ(rig->target.Get(), &shark->transform());
    EXPECT_FLOAT_EQ(rig->targetHeight, 1.6f);
    EXPECT_FALSE(rig->lockOn);
}

TEST_F(PlayerAnimationTest, UpperBodyMixStopsAtTheFirstEmptyClip) {
    auto* model = GameObject::Create("Model");
    auto* clips = model->AddComponent<Animation>();
    auto* spine = GameObject::Create("Spine");
    spine->transform().SetParent(&model->transform(), false);
    std::string error;
    Ref<AnimationClip> bite = AnimationClip::LoadAsset("shark_bite", error);
    ASSERT_TRUE(bite) << error;
    Ref<AnimationClip> swimClip = AnimationClip::LoadAsset("shark_swim", error);
    ASSERT_TRUE(swimClip) << error;

    auto* mix = model->AddComponent<UpperBodyAnimationMixC>();
    mix->mainModel = model;
    mix->upperBody = &spine->transform();
    mix->animationFile = {nullptr, bite};  // an empty first entry mixes nothing
    // This mixer sits on another object but names the same model, so both mixers act on one
    // Animation and a single lookup there covers both lists.
    auto* mix2 = GameObject::Create("Other")->AddComponent<UpperBodyAnimationMixC>();
    mix2->mainModel = model;
    mix2->upperBody = &spine->transform();
    // The swim clip comes before the gap and is mixed; the bite comes after it and is not. Were
    // gaps skipped instead, either list would have added shark_bite.
    mix2->animationFile = {swimClip, nullptr, bite};
    engine.Frame(kDt);
    EXPECT_EQ(clips->GetState("shark_bite"), nullptr);
    ASSERT_NE(clips->GetState("shark_swim"), nullptr);
    EXPECT_NE(clips->GetState("shark_swim")->mixingParts(), nullptr);
}

}  // namespace
}  // namespace tf
