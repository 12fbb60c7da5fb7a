/*
 * Tests the orbit camera together with the showcase camera, the look-at helper and the checkpoint
 * arrow. Input reaches the rig through axis overrides and keys, or a test writes its yaw, distance
 * or flags directly; a frame then moves the camera and may turn the shark's body. SetUp runs the
 * first frame, so each test starts from an initialised rig with the shark at height 10. Most
 * expected values are angles or positions worked out per 0.1 s frame.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/Core.h"
#include "game_flow/GlobalAccess.h"
#include "input/Input.h"
#include "physics/BoxCollider.h"
#include "player/ARPGcameraC.h"
#include "player/CameraLookAt.h"
#include "player/RotateCameraAround.h"
#include "player/TargetArrowC.h"
#include "render/ModelRenderer.h"

namespace tf {
namespace {

constexpr float kDt = 0.1f;

// A shark with a look point as its first child and the orbit camera behind it.
class CameraRigTest : public ::testing::Test {
protected:
    void SetUp() override {
        shark = GameObject::Create("Shark");
        shark->transform().SetPosition({0, 10, 0});
        look = GameObject::Create("LookPoint");
        // With false the look point keeps its local offset of zero and so sits on the shark at (0,
        // 10, 0) instead of staying at the world origin.
        look->transform().SetParent(&shark->transform(), false);
        auto* camGo = GameObject::Create("Camera");
        camGo->SetTag("MainCamera");
        camGo->transform().SetPosition({0, 10, -4});
        rig = camGo->AddComponent<ARPGcameraC>();
        rig->target = &look->transform();
        rig->targetBody = &shark->transform();
        engine.Frame(kDt);  // first run
    }
    void TearDown() override {
        Input::ReleaseAll();
        // The time scale is static; the pause test sets it to 0, which would stop the tests after
        // it.
        Time::timeScale = 1;
    }
    // Keeps the axis at value for the given number of frames, then sets it to 0 so that later
    // frames see no input.
    void Hold(const char* axis, float value, int frames = 1) {
        Input::SetAxisOverride(axis, value);
        for (int i = 0; i < frames; ++i) {
            engine.Frame(kDt);
        }
        Input::SetAxisOverride(axis, 0);
    }
    float Heading() const { return shark->transform().eulerAngles().y; }

    Engine engine;
    GameObject* shark = nullptr;
    GameObject* look = nullptr;
    ARPGcameraC* rig = nullptr;
};

TEST_F(CameraRigTest, ClampAngleWrapsOnceThenClamps) {
    struct Case {
        // One full turn is added or taken off before clamping: -370 becomes -10 and 400 becomes
        // 40, both within the limits, while 80 needs no turn and is cut to 70.
        float angle, min, max, expected;
    } cases[] = {{-370, -10, 70, -10}, {400, -10, 70, 40}, {80, -10, 70, 70}, {20, -10, 70, 20}};
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(ARPGcameraC::ClampAngle(c.angle, c.min, c.max), c.expected) << c.angle;
    }
}

TEST_F(CameraRigTest, FollowsBehindAtItsDistanceAndTargetHeight) {
    // Shark 0 (a fresh install) looks at a point just below its look point.
    EXPECT_FLOAT_EQ(rig->targetHeight, ARPGcameraC::kTargetHeightShark0);
    // Gives the camera time to settle at its distance.
    for (int i = 0; i < 5; ++i) {
        engine.Frame(kDt);
    }
    const Vector3 at = rig->transform().position();
    EXPECT_NEAR(at.x, 0, 1e-3f);
    EXPECT_NEAR(at.y, 10 - 0.22f, 1e-3f);
    EXPECT_NEAR(at.z, -rig->distance, 1e-3f);
}

TEST_F(CameraRigTest, ZoomStaysWithinItsLimits) {
    struct Case {
        // Scrolling up brings the camera nearer. At 1 it cannot come closer and at 6 it cannot go
        // further away, so both stay put.
        float start, scroll, expected;
    } cases[] = {{1, 5, 1}, {6, -5, 6}, {4, 0, 4}};
    for (const Case& c : cases) {
        rig->distance = c.start;
        Hold("Mouse ScrollWheel", c.scroll);
        EXPECT_FLOAT_EQ(rig->distance, c.expected) << c.start << " scrolled " << c.scroll;
    }
    rig->distance = 4;
    Hold("Mouse ScrollWheel", 0.5f);
    EXPECT_LT(rig->distance, 4);
    EXPECT_GE(rig->distance, rig->minDistance);
}

TEST_F(CameraRigTest, PitchStopsAtItsLimitAndTheAimSitsBelowIt) {
    // Far more than the pitch range in one frame, so y ends exactly on the limit of 70. The aim is
    // 8 degrees less, hence 62.
    Hold("Mouse Y", -100);
    EXPECT_FLOAT_EQ(rig->y, 70);
    EXPECT_NEAR(Quat::EulerAngles(rig->aim).x, 62, 1e-2f);
}

TEST_F(CameraRigTest, SteeringTurnsTheBodyAndNoInputKeepsItsHeading) {
    // Horizontal turns by TurnSpeed x 0.1 degrees a frame; the body takes the
    // orbit yaw and keeps its pitch.
    shark->transform().SetRotation(Quat::Euler(10, 0, 25));
    // Ten frames of 3 degrees make 30. The roll of 25 set above is dropped, while the pitch of 10
    // stays.
    Hold("Horizontal", 1, 10);
    EXPECT_NEAR(Heading(), 30, 1e-2f);
    EXPECT_NEAR(shark->transform().eulerAngles().x, 10, 1e-2f);
    EXPECT_NEAR(shark->transform().eulerAngles().z, 0, 1e-2f);
    // Adds 5 x 0.8 = 4 degrees to the 30.
    Hold("Mouse X", 1, 5);  // 0.8 degrees a frame
    EXPECT_NEAR(Heading(), 34, 1e-2f);

    // Without input the shark keeps its heading while the camera settles behind it.
    for (int i = 0; i < 40; ++i) {
        engine.Frame(kDt);
    }
    EXPECT_NEAR(Heading(), 34, 1e-2f);
    // The camera eases towards the heading, so it gets a wider tolerance than the body, which must
    // not move at all.
    EXPECT_NEAR(rig->transform().eulerAngles().y, 34, 0.5f);
    const Vector3 behind = shark->transform().position() - rig->transform().position();
    // A dot product above 0.95 puts the camera within about 18 degrees of straight behind.
    EXPECT_GT(Vec3::Dot(Vec3::Normalized(behind), shark->transform().forward()), 0.95f);
}

TEST_F(CameraRigTest, LockOnAndRiseDiveKeysSteerWithoutAxes) {
    // Writing the orbit yaw directly, with the axes at rest, leaves lockOn as the reason for the
    // body to turn.
    rig->x = 90;
    rig->lockOn = true;
    engine.Frame(kDt);
    EXPECT_NEAR(Heading(), 90, 1e-2f);
    // Switched off first, so the turn to 120 must come from the key.
    rig->lockOn = false;
    rig->x = 120;
    Input::SetKeyState(KeyCode::U, true);
    engine.Frame(kDt);
    EXPECT_NEAR(Heading(), 120, 1e-2f);
}

TEST_F(CameraRigTest, PauseHoldsCameraAndBody) {
    Time::timeScale = 0;
    const Vector3 before = rig->transform().position();
    // Unpaused, five frames would turn the body by 15 degrees.
    Hold("Horizontal", 1, 5);
    EXPECT_NEAR(Heading(), 0, 1e-3f);
    EXPECT_EQ(rig->transform().position(), before);
}

TEST_F(CameraRigTest, OnlyWallsPullTheCameraIn) {
    // A box across the line of sight, 2 units behind the look point.
    auto* box = GameObject::Create("Obstacle");
    // Centred at the height of the sight line, 10 - 0.22, so the box really blocks it. At 0.2
    // thick, its faces are at z = -1.9 and -2.1.
    box->transform().SetPosition({0, 10 - 0.22f, -2});
    box->AddComponent<BoxCollider>()->size = {4, 4, 0.2f};
    engine.Frame(kDt);
    EXPECT_NEAR(rig->transform().position().z, -rig->distance, 1e-3f) << "not a wall";

    // The tag is the sole change from the check above, where the same box was ignored.
    box->SetTag("Wall");
    engine.Frame(kDt);
    // The wall's near face is at z = -1.9; the camera stays 0.28 in front of it.
    EXPECT_NEAR(rig->transform().position().z, -1.9f + ARPGcameraC::kWallGap, 1e-2f);
}

TEST_F(CameraRigTest, GoBackLevelsTheBody) {
    shark->transform().SetRotation(Quat::Euler(30, 0, 0));
    // The rig levels from its own xRotation, so it is set to match the body's pitch.
    rig->xRotation = 30;
    rig->GoBack = true;
    // The rig clears GoBack when it is level; the limit of 60 frames makes a rig that never
    // finishes fail the test instead of hanging it.
    for (int i = 0; i < 60 && rig->GoBack; ++i) {
        engine.Frame(kDt);
    }
    EXPECT_FALSE(rig->GoBack);
    EXPECT_NEAR(shark->transform().eulerAngles().x, 0, 1e-3f);

    // Pitched nose-up (an angle just under 360) it levels too.
    shark->transform().SetRotation(Quat::Euler(-30, 0, 0));
    // The same pitch as -30, written as 360 - 30.
    rig->xRotation = 330;
    rig->GoBack = true;
    for (int i = 0; i < 60 && rig->GoBack; ++i) {
        engine.Frame(kDt);
    }
    EXPECT_FALSE(rig->GoBack);
}

TEST_F(CameraRigTest, ShowcaseCameraCirclesAndLooksAtItsObject) {
    auto* centre = GameObject::Create("Stage");
    auto* around = centre->AddComponent<RotateCameraAround>();
    around->cam = &rig->gameObject();
    // The rig would otherwise move the same camera and pull it off the circle.
    rig->SetEnabled(false);
    rig->transform().SetPosition({0, 0, -5});
    around->speed = 90;
    engine.Frame(kDt);  // first run
    engine.Frame(1);
    const Vector3 at = rig->transform().position();
    // An unchanged distance of 5 with x well away from its starting 0 shows a move along the
    // circle.
    EXPECT_NEAR(Vec3::Magnitude(at), 5, 1e-3f);
    EXPECT_GT(std::fabs(at.x), 1);
    EXPECT_GT(Vec3::Dot(rig->transform().forward(), Vec3::Normalized(-at)), 0.9f);

    auto* facer = GameObject::Create("Facer")->AddComponent<CameraLookAt>();
    facer->target = &centre->transform();
    facer->transform().SetPosition({3, 0, 0});
    engine.Frame(kDt);
    EXPECT_NEAR(facer->transform().forward().x, -1, 1e-3f);
}

TEST_F(CameraRigTest, TheArrowPointsAtTheNearestCheckpointWhileTheHintShows) {
    auto* hint = GameObject::Create("Hint");
    auto* arrowGo = GameObject::Create("Arrow");
    auto* model = arrowGo->AddComponent<ModelRenderer>();
    auto* arrow = arrowGo->AddComponent<TargetArrowC>();
    arrow->follow = &shark->transform();
    arrow->showWhile = hint;
    auto* label = GameObject::Create("FollowTheArrow");
    label->transform().SetParent(&hint->transform());
    arrow->hint = label;
    // There is no checkpoint yet, so the arrow and its label must hide even though the hint is
    // active.
    engine.Frame(kDt);
    EXPECT_FALSE(model->enabled()) << "no checkpoint to point at";
    EXPECT_FALSE(label->activeSelf()) << "nothing to follow: no \"follow the arrow\"";

    auto* near = GameObject::Create("Near");
    near->SetTag("CheckPoint");
    // About 20 units away against 60 for the other. Its height equals the arrow's, 1.6 above the
    // shark, so the direction is level and forward.x comes to exactly -1.
    near->transform().SetPosition({-20, 10 + 1.6f, 0});
    auto* far = GameObject::Create("Far");
    far->SetTag("CheckPoint");
    far->transform().SetPosition({0, 10, 60});
    engine.Frame(kDt);
    EXPECT_TRUE(model->enabled());
    EXPECT_TRUE(label->activeSelf());
    EXPECT_EQ(arrow->target.Get(), &near->transform());
    EXPECT_NEAR(arrowGo->transform().forward().x, -1, 1e-3f);
    EXPECT_NEAR(arrowGo->transform().position().y, 10 + 1.6f, 1e-3f);

    // The checkpoints are still there, so hiding the hint alone has to hide the arrow.
    hint->SetActive(false);
    engine.Frame(kDt);
    EXPECT_FALSE(model->enabled());
}

}  // namespace
}  // namespace tf
