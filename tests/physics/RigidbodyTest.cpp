/*
 * Steps rigid bodies through the engine and checks their motion, contacts and shape. Crate builds
 * a unit box and adds a Rigidbody to it, and the test then applies forces, moves or mode changes
 * between calls to Step. One step is 0.02 s, so expected speeds and distances follow from the
 * number of steps. Resting heights follow from the half height of a unit box, 0.5.
 */
#include "PhysicsFixture.h"

namespace tf::test {
namespace {

class RigidbodyTest : public PhysicsTest {
protected:
    Rigidbody* Crate(Vector3 pos, bool kinematic, bool gravity = true) {
        BoxCollider* box = Box("Crate", pos, {1, 1, 1});
        auto* rb = box->gameObject().AddComponent<Rigidbody>();
        rb->isKinematic = kinematic;
        rb->useGravity = gravity;
        return rb;
    }
};

// Pushes its body each FixedUpdate.
class Pusher : public Behaviour {
public:
    Vector3 force{0, 0, 0};
    // Needs a Rigidbody on the same object, since the result of GetComponent is used unchecked.
    void FixedUpdate() override { GetComponent<Rigidbody>()->AddForce(force); }
};

TEST_F(RigidbodyTest, AForceMovesADynamicBody) {
    Rigidbody* rb = Crate({0, 0, 0}, false, false);
    rb->mass = 2;
    rb->gameObject().AddComponent<Pusher>()->force = {4, 0, 0};
    Step(50);  // 1 s at 2 units/s²
    EXPECT_NEAR(rb->velocity().x, 2.f, 0.01f);
    // Force 4 on mass 2 gives 2 units/s², so after 1 s the distance is about 2 / 2 = 1. Updating
    // the velocity before the position in each step gives 1.02, which the tolerance has room for.
    EXPECT_NEAR(rb->transform().position().x, 1.f, 0.05f);
    EXPECT_NEAR(rb->transform().position().y, 0.f, 1e-4f) << "no gravity";
}

TEST_F(RigidbodyTest, ForceModesScaleByMassAsTheyShould) {
    struct Case {
        ForceMode mode;
        float expectedSpeed;  // after one step of mass 2 given 1 unit
    };
    const Case cases[] = {
        {ForceMode::Force, 0.5f * kStep},
        {ForceMode::Acceleration, kStep},
        {ForceMode::Impulse, 0.5f},
        {ForceMode::VelocityChange, 1.f},
    };
    // One unit on mass 2 for one step gives 1 / 2 * 0.02 = 0.01 as a Force and 0.02 as an
    // Acceleration. Impulse leaves out the time and gives 0.5; VelocityChange leaves out the mass
    // too and gives 1.
    for (const Case& c : cases) {
        Engine fresh;
        Rigidbody* rb = Crate({0, 0, 0}, false, false);
        rb->mass = 2;
        Step();  // in the world
        rb->AddForce({1, 0, 0}, c.mode);
        Step();
        EXPECT_NEAR(rb->velocity().x, c.expectedSpeed, 1e-4f) << static_cast<int>(c.mode);
    }
}

TEST_F(RigidbodyTest, AKinematicBodyMadeDynamicFallsOntoTheFloorAndRests) {
    Box("Floor", {0, -0.5f, 0}, {20, 1, 20});
    Rigidbody* rb = Crate({0, 4, 0}, true);
    ContactLog* log = LogOn(rb);
    Step(25);
    EXPECT_FLOAT_EQ(rb->transform().position().y, 4.f) << "kinematic bodies stay put";
    rb->isKinematic = false;
    // Four seconds let the crate drop 3.5 units and settle. One enter and no exit below mean that
    // it did not bounce clear of the floor.
    Step(200);
    EXPECT_NEAR(rb->transform().position().y, 0.5f, 0.02f);
    EXPECT_LT(glm::length(rb->velocity()), 0.05f);
    EXPECT_EQ(log->Count("CollisionEnter:Floor"), 1);
    EXPECT_EQ(log->Count("CollisionExit:Floor"), 0);
    ASSERT_EQ(log->collisions.size(), 1u);
    const Collision& hit = log->collisions[0];
    ASSERT_GT(hit.contactCount(), 0);
    EXPECT_NEAR(hit.GetContact(0).normal.y, 1.f, 1e-3f) << "from the floor towards the crate";
    EXPECT_LT(hit.relativeVelocity.y, -1.f) << "falling onto it";
}

TEST_F(RigidbodyTest, MovingADynamicBodysTransformTeleportsIt) {
    Rigidbody* rb = Crate({0, 0, 0}, false, false);
    rb->SetVelocity({1, 0, 0});
    Step(5);
    rb->transform().SetLocalPosition({10, 3, 0});
    Step();
    // The old velocity of 1 survives the teleport, so the step adds 0.02 to the new x.
    EXPECT_NEAR(rb->transform().position().x, 10.f + kStep, 1e-4f);
    EXPECT_NEAR(rb->transform().position().y, 3.f, 1e-4f);
}

TEST_F(RigidbodyTest, MovePositionCarriesAKinematicBodyThatPushesDynamicOnes) {
    Rigidbody* pusher = Crate({0, 0, 0}, true);
    Rigidbody* ball = Crate({1.6f, 0, 0}, false, false);
    for (int i = 0; i < 25; ++i) {
        // The target is based on where the last Step left the pusher, so calls and steps have to
        // alternate.
        pusher->MovePosition(pusher->transform().position() + Vector3(0.05f, 0, 0));
        Step();
    }
    EXPECT_NEAR(pusher->transform().position().x, 1.25f, 1e-4f);
    // The pusher ends with its front at 1.25 + 0.5 = 1.75. A crate pushed without overlap then has
    // its centre at 2.25 or beyond, and 2.2 allows a little penetration.
    EXPECT_GT(ball->transform().position().x, 2.2f) << "pushed along";
}

TEST_F(RigidbodyTest, FrozenRotationIgnoresTorque) {
    for (bool freeze : {false, true}) {
        Engine fresh;
        Rigidbody* rb = Crate({0, 0, 0}, false, false);
        rb->freezeRotation = freeze;
        rb->AddTorque({0, 5, 0}, ForceMode::VelocityChange);
        Step(10);
        // One comparison serves both cases: the body must spin when it is not frozen and must not
        // when it is.
        EXPECT_EQ(glm::length(rb->angularVelocity()) > 1.f, !freeze) << freeze;
        EXPECT_EQ(Quat::Angle(rb->transform().rotation(), Quat::identity) > 1.f, !freeze);
    }
}

TEST_F(RigidbodyTest, ChildCollidersMakeTheBodysShape) {
    Box("Floor", {0, -0.5f, 0}, {20, 1, 20});
    GameObject* boat = GameObject::Create("Boat");
    boat->transform().SetLocalPosition({0, 3, 0});
    boat->AddComponent<Rigidbody>();
    for (float x : {-2.f, 2.f}) {
        GameObject* pontoon = GameObject::Create("Pontoon", &boat->transform());
        pontoon->transform().SetLocalPosition({x, 0, 0});
        // The colliders are added to children after the parent already has its Rigidbody, and must
        // still become part of its shape.
        pontoon->AddComponent<BoxCollider>();
    }
    Step(200);
    EXPECT_NEAR(boat->transform().position().y, 0.5f, 0.02f) << "rests on its pontoons";
    EXPECT_LT(Quat::Angle(boat->transform().rotation(), Quat::identity), 1.f);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({2, 5, 0}, Vec3::down, hit));
    EXPECT_EQ(hit.collider->gameObject().name, "Pontoon");
    // The ray hits a child's collider, but the body reported is the one on the parent.
    EXPECT_EQ(hit.rigidbody(), boat->GetComponent<Rigidbody>());
}

}  // namespace
}  // namespace tf::test
