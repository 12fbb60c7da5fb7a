/*
 * Checks what rays, lines and overlap spheres find in the physics world, and how layers, triggers
 * and component changes affect it. Most tests place boxes on one axis, so a hit distance is the
 * box centre minus half its size. Queries run straight after the objects are built, and a physics
 * step is taken just where a later change of size has to arrive. LineCounter stands in for a debug
 * renderer and counts the lines drawn by colour.
 */
#include <map>

#include "PhysicsFixture.h"

namespace tf::test {
namespace {

class QueryTest : public PhysicsTest {};

TEST_F(QueryTest, RaycastReturnsTheNearestHitWithDistanceAndNormal) {
    Box("Far", {10, 0, 0}, {1, 1, 1});
    BoxCollider* near = Box("Near", {5, 0, 0}, {1, 1, 1});
    RaycastHit hit;
    // The direction has length 2, yet the distance must come back in world units: the near face is
    // at 5 - 0.5 = 4.5. Far was created first, so creation order cannot pass for nearness.
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {2, 0, 0}, hit));
    EXPECT_EQ(hit.collider, near);
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    EXPECT_NEAR(hit.point.x, 4.5f, 1e-3f);
    EXPECT_NEAR(hit.normal.x, -1.f, 1e-4f);
    EXPECT_EQ(hit.transform(), &near->transform());
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, 4.4f)) << "too short";
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {-1, 0, 0})) << "wrong way";
    // A very long ray keeps its precision.
    ASSERT_TRUE(Physics::Raycast({-50000, 0, 0}, {1, 0, 0}, hit, Mathf::Infinity));
    // Floats near 50000 are about 0.004 apart, so 0.01 allows just a few rounding steps.
    EXPECT_NEAR(hit.distance, 50004.5f, 0.01f);
}

// The four boxes stand in a row at x = 2, 4, 6 and 8, and each case removes some of them by mask,
// trigger setting or starting point. The expected collider is the first one left. For example,
// from x = 5 the default mask skips Shy at 6, so the ray reaches Wall at 8.
TEST_F(QueryTest, TriggersLayersAndInsideStartsFilterWhatRaysSee) {
    BoxCollider* zone = Box("Zone", {2, 0, 0}, {1, 1, 1}, true);
    BoxCollider* hidden = Box("Hidden", {4, 0, 0}, {1, 1, 1});
    hidden->gameObject().layer = 8;
    BoxCollider* shy = Box("Shy", {6, 0, 0}, {1, 1, 1});
    shy->gameObject().layer = Physics::IgnoreRaycastLayer;
    BoxCollider* wall = Box("Wall", {8, 0, 0}, {1, 1, 1});
    struct Case {
        const char* name;
        Vector3 origin;
        int mask;
        QueryTriggerInteraction triggers;
        Collider* expected;
    };
    const Case cases[] = {
        {"triggers count by default",
         {0, 0, 0},
         Physics::DefaultRaycastLayers,
         QueryTriggerInteraction::UseGlobal,
         zone},
        {"unless ignored",
         {0, 0, 0},
         Physics::DefaultRaycastLayers,
         QueryTriggerInteraction::Ignore,
         hidden},
        {"a mask without layer 8", {0, 0, 0}, ~(1 << 8), QueryTriggerInteraction::Ignore, shy},
        {"the default skips ignore-raycast",
         {5, 0, 0},
         Physics::DefaultRaycastLayers,
         QueryTriggerInteraction::UseGlobal,
         wall},
        {"inside a collider the ray does not see it",
         {4, 0, 0},
         Physics::AllLayers,
         QueryTriggerInteraction::UseGlobal,
         shy},
    };
    for (const Case& c : cases) {
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast(c.origin, Vec3::right, hit, 100, c.mask, c.triggers))
            << c.name;
        EXPECT_EQ(hit.collider, c.expected) << c.name;
    }
    // This setting is static and outlives the test's engine, so it has to be put back below. The
    // checks in between are EXPECTs, which do not return early, so a failure still reaches the
    // reset.
    Physics::queriesHitTriggers = false;
    RaycastHit hit;
    EXPECT_TRUE(Physics::Raycast({0, 0, 0}, Vec3::right, hit));
    EXPECT_EQ(hit.collider, hidden);
    Physics::queriesHitTriggers = true;
}

TEST_F(QueryTest, LinecastFindsTheWallBetweenTwoPoints) {
    BoxCollider* wall = Box("Wall", {0, 0, 5}, {10, 10, 0.5f});
    RaycastHit hit;
    EXPECT_TRUE(Physics::Linecast({0, 1, 0}, {0, 1, 10}, hit));
    EXPECT_EQ(hit.collider, wall);
    // The wall is 0.5 thick around z = 5, so its near face is at 4.75.
    EXPECT_NEAR(hit.point.z, 4.75f, 1e-3f);
    EXPECT_FALSE(Physics::Linecast({0, 1, 0}, {0, 1, 4})) << "stops short of the wall";
    EXPECT_FALSE(Physics::Linecast({20, 1, 0}, {20, 1, 10})) << "passes beside it";
}

TEST_F(QueryTest, OverlapSphereListsCollidersInCreationOrder) {
    // Created far side first, so that creation order is not distance order.
    BoxCollider* c = Box("C", {3, 0, 0}, {1, 1, 1});
    BoxCollider* a = Box("A", {-1, 0, 0}, {1, 1, 1}, true);
    Box("Outside", {20, 0, 0}, {1, 1, 1});
    CharacterController* b = Controller("B", {0, 0, 2});
    GameObject* boat = GameObject::Create("Boat");
    boat->AddComponent<Rigidbody>()->isKinematic = true;
    auto* hull = boat->AddComponent<SphereCollider>();
    auto* mast = boat->AddComponent<CapsuleCollider>();  // two parts of one body: both listed
    // The sphere reaches x = 3 and C begins at 2.5, so C counts although its centre lies right on
    // the sphere's surface.
    std::vector<Collider*> expected{c, a, b, hull, mast};
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 3), expected);
    EXPECT_EQ(
        Physics::OverlapSphere({0, 0, 0}, 3, Physics::AllLayers, QueryTriggerInteraction::Ignore),
        (std::vector<Collider*>{c, b, hull, mast}));
    a->gameObject().layer = 5;
    std::vector<Collider*> reused;
    reused.reserve(8);
    // The layer was changed just above with no physics step in between, so the query has to read
    // the current layer. The returned count must agree with the vector's contents.
    EXPECT_EQ(Physics::OverlapSphereNonAlloc({0, 0, 0}, 3, reused, 1 << 5), 1);
    EXPECT_EQ(reused, (std::vector<Collider*>{a}));
    EXPECT_TRUE(Physics::OverlapSphere({0, 50, 0}, 1).empty());
}

// Both boxes belong to one kinematic body, with Bow spanning x = 1.5 to 2.5 and Stern 4.5 to 5.5.
// Masks have to be tested per collider: with 1 << 4 the ray must pass through Bow and still find
// Stern on the same body.
TEST_F(QueryTest, LayerMasksPickTheBodyPartOnTheirLayer) {
    GameObject* boat = GameObject::Create("Boat");
    boat->AddComponent<Rigidbody>()->isKinematic = true;
    auto part = [&](const char* name, float x, int layer) {
        GameObject* go = GameObject::Create(name, &boat->transform());
        go->layer = layer;
        go->transform().SetLocalPosition({x, 0, 0});
        auto* box = go->AddComponent<BoxCollider>();
        box->size = {1, 1, 1};
        return box;
    };
    BoxCollider* bow = part("Bow", 2, 3);
    BoxCollider* stern = part("Stern", 5, 4);
    struct Case {
        int mask;
        Collider* ray;  // what a ray along +x hits first
    };
    for (Case c : {Case{Physics::AllLayers, bow}, Case{1 << 3, bow}, Case{1 << 4, stern}}) {
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast({0, 0, 0}, Vec3::right, hit, 100, c.mask)) << c.mask;
        EXPECT_EQ(hit.collider, c.ray) << c.mask;
    }
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, Vec3::right, 100, 1 << 5));
    // The sphere covers x = 1 to 6 and so touches both parts; the mask alone leaves Bow out.
    EXPECT_EQ(Physics::OverlapSphere({3.5f, 0, 0}, 2.5f, 1 << 4), (std::vector<Collider*>{stern}));
    EXPECT_EQ(Physics::OverlapSphere({3.5f, 0, 0}, 2.5f), (std::vector<Collider*>{bow, stern}));
}

TEST_F(QueryTest, QueriesSeeFieldsSetRightAfterAddingAComponent) {
    BoxCollider* box = Box("Late", {0, 0, 10}, {4, 4, 4});
    RaycastHit hit;
    // Box sets the size after adding the component, so this distance of 10 - 2 = 8 shows that the
    // first query already sees it.
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, Vec3::forward, hit));
    EXPECT_NEAR(hit.distance, 8.f, 1e-3f);
    box->size = {8, 8, 8};  // read at the next physics step
    Step();
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, Vec3::forward, hit));
    EXPECT_NEAR(hit.distance, 6.f, 1e-3f);
    box->SetEnabled(false);
    // Unlike the new size, disabling takes effect without another step.
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, Vec3::forward));
}

// Sorts lines by the colour they are drawn in. A colour that is neither the trigger nor the static
// one lands in "other", so an unexpected colour shows up as a count.
struct LineCounter : PhysicsDebugSink {
    std::map<std::string, int> byColor;
    void DrawLine(Vector3, Vector3, Color c) override {
        const char* name = c == PhysicsDebugColors::kTrigger  ? "trigger"
                           : c == PhysicsDebugColors::kStatic ? "static"
                                                              : "other";
        ++byColor[name];
    }
};

TEST_F(QueryTest, DebugDrawOutlinesEveryColliderInItsColour) {
    Box("Rock", {0, 0, 0}, {1, 1, 1});
    Box("Zone", {5, 0, 0}, {1, 1, 1}, true);
    LineCounter lines;
    world().DebugDraw(lines);
    // A box has 12 edges, each drawn once.
    EXPECT_EQ(lines.byColor["static"], 12);
    EXPECT_EQ(lines.byColor["trigger"], 12);
    EXPECT_EQ(lines.byColor["other"], 0);
}

}  // namespace
}  // namespace tf::test
