// Scenery that overlaps (rocks, reef, walls laid into each other) never
// pairs in the broadphase: neither side can move into anything.
#include "PhysicsFixture.h"

namespace tf::test {
namespace {

using StaticPairsTest = PhysicsTest;

TEST_F(StaticPairsTest, OverlappingStaticCollidersMakeNoPairsAMovingOneDoes) {
    for (int i = 0; i < 200; ++i) {
        Box("Rock" + std::to_string(i), {0.01f * static_cast<float>(i), 0, 0}, {2, 2, 2},
            i % 10 == 0);
    }
    Step(2);
    // Moved scenery (a level laid out by code) stays scenery.
    for (int i = 0; i < 200; ++i) {
        Transform& rock = GameObject::Find("Rock" + std::to_string(i))->transform();
        Vector3 at = rock.localPosition();
        at.y = 0.5f;
        rock.SetLocalPosition(at);
    }
    Step(2);
    EXPECT_EQ(world().broadphasePairCount(), 0);

    auto* fish = Box("Fish", {0, 0, 0}, {1, 1, 1});
    fish->gameObject().AddComponent<Rigidbody>()->isKinematic = true;
    ContactLog* log = LogOn(fish);
    Step(2);
    EXPECT_GT(world().broadphasePairCount(), 0);
    EXPECT_EQ(log->Count("TriggerEnter:Rock0"), 1);
}

}  // namespace
}  // namespace tf::test
