/*
 * Moves character controllers against boxes and one another and checks where they stop, which
 * collision flags come back and which hits are reported. Scenes are built with the fixture's Box
 * and Controller helpers and driven by direct Move calls. No physics step is run, so results are
 * read straight after the call. A ContactLog has to be attached before the moves it is to record.
 * Expected positions come from box centres and half sizes, with the controller's radius, height
 * and skin width as margins.
 */
#include "PhysicsFixture.h"

namespace tf::test {
namespace {

class ControllerTest : public PhysicsTest {};

TEST_F(ControllerTest, MovesTheWholeDisplacementInOpenWater) {
    CharacterController* cc = Controller("Shark", {0, 5, 0});
    CollisionFlags flags = cc->Move({1, 0, 0});
    EXPECT_EQ(flags, CollisionFlags::None);
    EXPECT_FLOAT_EQ(cc->transform().position().x, 1.f);
    EXPECT_FLOAT_EQ(cc->transform().position().y, 5.f);
    EXPECT_FALSE(cc->isGrounded());
}

TEST_F(ControllerTest, StopsAtAWallWithinTheSkinWidthAndReportsIt) {
    BoxCollider* wall = Box("Wall", {3, 0, 0}, {1, 10, 10});  // face at x = 2.5
    CharacterController* cc = Controller("Shark", {0, 0, 0});
    ContactLog* log = LogOn(cc);
    CollisionFlags flags = cc->Move({5, 0, 0});
    const float surface = cc->transform().position().x + cc->radius;
    EXPECT_LE(surface, 2.5f);
    // A gap of up to the skin width is allowed in front of the wall, with 1e-3 for rounding; the
    // line above rules out any overlap.
    EXPECT_GE(surface, 2.5f - cc->skinWidth - 1e-3f);
    EXPECT_EQ(flags, CollisionFlags::Sides);
    ASSERT_EQ(log->events, (std::vector<std::string>{"Hit:Wall"}));
    const ControllerColliderHit& hit = log->hits[0];
    EXPECT_EQ(hit.collider, wall);
    EXPECT_EQ(hit.controller, cc);
    EXPECT_NEAR(hit.normal.x, -1, 1e-3);
    EXPECT_NEAR(hit.moveDirection.x, 1, 1e-6);
    EXPECT_NEAR(hit.point.x, 2.5f, 0.05f);
}

TEST_F(ControllerTest, SlidesAlongAWallWhenMovedAtAnAngle) {
    Box("Wall", {3, 0, 0}, {1, 10, 40});
    CharacterController* cc = Controller("Shark", {1.5f, 0, 0});
    // The leading side starts at x = 1.5 + radius, so the wall at 2.5 cuts the x part short, while
    // all 2 units of z must still arrive.
    cc->Move({2, 0, 2});
    const Vector3 p = cc->transform().position();
    EXPECT_LE(p.x + cc->radius, 2.5f);
    EXPECT_NEAR(p.z, 2.f, 1e-3) << "the part along the wall is kept";
}

TEST_F(ControllerTest, StandsOnAFloorAndIsGrounded) {
    Box("Floor", {0, -0.5f, 0}, {20, 1, 20});  // top at y = 0
    CharacterController* cc = Controller("Diver", {0, 1.5f, 0});
    cc->Move({0, -2, 0});
    EXPECT_TRUE(cc->isGrounded());
    EXPECT_EQ(cc->collisionFlags(), CollisionFlags::Below);
    const float bottom = cc->transform().position().y - cc->height / 2;
    EXPECT_GE(bottom, 0.f);
    EXPECT_LE(bottom, cc->skinWidth + 1e-3f);
    // Walking with gravity keeps it on the floor and grounded.
    for (int i = 0; i < 30; ++i) {
        // The small downward part presses the controller onto the floor, so that this move touches
        // it again and isGrounded() stays true. Thirty moves of 0.1 give the x = 3 expected below.
        cc->Move({0.1f, -0.05f, 0});
        ASSERT_TRUE(cc->isGrounded()) << "frame " << i;
    }
    EXPECT_NEAR(cc->transform().position().x, 3.f, 1e-3);
    EXPECT_GE(cc->transform().position().y - cc->height / 2, 0.f);
}

TEST_F(ControllerTest, NeverPassesThroughASolid) {
    struct Case {
        Vector3 motion;
        int moves;
    };
    const Case cases[] = {
        {{100, 0, 0}, 1},    // one huge move
        {{0.3f, 0, 0}, 60},  // many small ones pushing into the wall
        {{40, 0, 7}, 3},     // fast and at an angle
        {{20, 15, 0}, 2},    // rising into it
    };
    for (const Case& c : cases) {
        // The case gets an engine of its own, which the helpers then build in, so the wall and
        // controller of the previous case cannot get in the way.
        Engine fresh;
        Box("Thin", {3, 0, 0}, {0.05f, 400, 400});
        CharacterController* cc = Controller("Shark", {0, 0, 0});
        for (int i = 0; i < c.moves; ++i) {
            cc->Move(c.motion);
        }
        // The wall is 0.05 thick, so its near face is at 3 - 0.025 = 2.975. It reaches 200 units
        // up and sideways, so no case can get round it: the rising one climbs at most 30.
        EXPECT_LT(cc->transform().position().x + cc->radius, 3.f - 0.025f + 1e-3f)
            << "motion " << c.motion.x << "," << c.motion.y << "," << c.motion.z;
    }
}

TEST_F(ControllerTest, ReportsEachTouchedColliderOncePerMove) {
    Box("Floor", {0, -0.5f, 0}, {20, 1, 20});
    Box("Wall", {2, 1, 0}, {1, 4, 20});  // face at x = 1.5
    CharacterController* cc = Controller("Diver", {0, 1.05f, 0});
    ContactLog* log = LogOn(cc);
    for (int i = 0; i < 3; ++i) {
        // The wall stops x near its face while z slides and y presses on the floor, so one move
        // may meet the same collider repeatedly. Three moves must still log exactly three hits for
        // each of the two.
        cc->Move({3, -0.2f, 0.5f});
    }
    EXPECT_EQ(log->Count("Hit:Floor"), 3);
    EXPECT_EQ(log->Count("Hit:Wall"), 3);
    EXPECT_EQ(cc->collisionFlags(), CollisionFlags::Below | CollisionFlags::Sides);
}

TEST_F(ControllerTest, OtherControllersBlockButItsOwnCollidersDoNot) {
    CharacterController* a = Controller("A", {0, 0, 0});
    // A trigger and a solid riding on A itself never block A.
    GameObject* mouth = GameObject::Create("Mouth", &a->transform());
    // The child sphere spans x = 0.3 to 0.9, ahead of A in the direction of travel. If it counted
    // as an obstacle, A would stay near 0 and fail the lower bound of 1.8.
    mouth->transform().SetLocalPosition({0.6f, 0, 0});
    mouth->AddComponent<SphereCollider>()->radius = 0.3f;
    Controller("B", {3, 0, 0});
    a->Move({5, 0, 0});
    EXPECT_LE(a->transform().position().x, 2.f + 1e-3f) << "B blocks A";
    EXPECT_GT(a->transform().position().x, 1.8f) << "A's own child collider does not";
}

TEST_F(ControllerTest, PassesThroughCollidersItIgnoresUntilToldOtherwise) {
    BoxCollider* wall = Box("Wall", {3, 0, 0}, {1, 10, 10});  // faces at x = 2.5 and 3.5
    CharacterController* cc = Controller("Shark", {0, 0, 0});
    ContactLog* log = LogOn(cc);
    Physics::IgnoreCollision(*cc, *wall);
    EXPECT_EQ(cc->Move({3, 0, 0}), CollisionFlags::None) << "into the wall";
    EXPECT_FLOAT_EQ(cc->transform().position().x, 3.f) << "not pushed out of it either";
    EXPECT_EQ(cc->Move({3, 0, 0}), CollisionFlags::None) << "and out the far side";
    EXPECT_FLOAT_EQ(cc->transform().position().x, 6.f);
    EXPECT_TRUE(log->hits.empty());

    // The controller now stands at x = 6, beyond the wall. Moving by -5 would take it to 1, so
    // with the pair restored it must stop at the far face, 3.5, and log its first hit.
    Physics::IgnoreCollision(*cc, *wall, false);
    EXPECT_EQ(cc->Move({-5, 0, 0}), CollisionFlags::Sides);
    EXPECT_GE(cc->transform().position().x - cc->radius, 3.5f);
    EXPECT_EQ(log->events, (std::vector<std::string>{"Hit:Wall"}));
}

TEST_F(ControllerTest, ClimbsStepsUpToStepOffsetAndNoHigher) {
    struct Case {
        float stepHeight;
        bool climbs;
    };
    // The two heights lie on either side of the default stepOffset, which the test leaves
    // unchanged.
    for (Case c : {Case{0.2f, true}, Case{0.45f, false}}) {
        Engine fresh;
        Box("Floor", {0, -0.5f, 0}, {40, 1, 40});
        Box("Step", {5, c.stepHeight / 2, 0}, {6, c.stepHeight, 10});  // edge at x = 2
        CharacterController* cc = Controller("Diver", {0, 1.01f, 0});
        // Sixty moves of 0.1 cover 6 units. A climbing controller passes x = 3 and is still on the
        // step, which ends at x = 8; a blocked one stays before the edge at 2.
        for (int i = 0; i < 60; ++i) {
            cc->Move({0.1f, -0.05f, 0});
        }
        const Vector3 p = cc->transform().position();
        if (c.climbs) {
            EXPECT_GT(p.x, 3.f) << "height " << c.stepHeight;
            EXPECT_GE(p.y - 1.f, c.stepHeight - 1e-3f);
        } else {
            EXPECT_LT(p.x, 2.f) << "height " << c.stepHeight;
        }
    }
}

TEST_F(ControllerTest, AMoveOnAnInactiveControllerDoesNothing) {
    CharacterController* cc = Controller("Shark", {0, 0, 0});
    cc->SetEnabled(false);
    LogCapture cap;
    EXPECT_EQ(cc->Move({1, 0, 0}), CollisionFlags::None);
    cc->Move({1, 0, 0});
    EXPECT_EQ(cc->transform().position(), Vec3::zero);
    // Two moves were made, but the message is expected once, so a controller moved every frame
    // does not flood the log.
    EXPECT_EQ(cap.Count("inactive character controller"), 1u);
}

}  // namespace
}  // namespace tf::test
