// Static colliders that game code moves, turns, scales, re-parents or
// resizes are where Bullet has them from the next physics step on, although
// the sync leaves unchanged scenery alone.
#include <functional>

#include "PhysicsFixture.h"

namespace tf::test {
namespace {

class SceneryMovesTest : public PhysicsTest {
protected:
    static constexpr float kMargin = 0.05f;  // Bullet's collision margin around boxes
    // How high the top of whatever a ray straight down at x meets is, or
    // nothing (below -100).
    float TopAt(float x) {
        RaycastHit hit;
        if (!Physics::Raycast({x, 50, 0}, {0, -1, 0}, hit, 100, Physics::DefaultRaycastLayers,
                              QueryTriggerInteraction::Ignore)) {
            return -1000;
        }
        return hit.point.y;
    }
};

TEST_F(SceneryMovesTest, AChangedStaticColliderIsMovedInBulletAtTheNextStep) {
    // Root / Mid / Rock, the rock a unit box at x = 5, its top at 0.5.
    struct Scenery {
        Transform& root;
        Transform& mid;
        BoxCollider& rock;
        Transform& elsewhere;
    };
    struct Case {
        const char* name;
        std::function<void(Scenery&)> change;
        float x, top;  // where the rock's top is afterwards
    };
    const Case cases[] = {
        {"rock placed",
         [](Scenery& s) {
             s.rock.transform().SetPosition({10, 0, 0});
         },
         10, 0.5f},
        {"parent moved",
         [](Scenery& s) {
             s.mid.SetLocalPosition({5, 0, 0});
         },
         10, 0.5f},
        {"grandparent moved",
         [](Scenery& s) {
             s.root.SetLocalPosition({5, 1, 0});
         },
         10, 1.5f},
        {"parent turned", [](Scenery& s) { s.mid.SetLocalRotation(Quat::Euler(0, 180, 0)); }, -5,
         0.5f},
        {"parent scaled",
         [](Scenery& s) {
             s.mid.SetLocalScale({2, 2, 2});
         },
         10, 1},
        {"rock re-parented", [](Scenery& s) { s.rock.transform().SetParent(&s.elsewhere, false); },
         15, 0.5f},
        {"rock's center moved",
         [](Scenery& s) {
             s.rock.center = {5, 0, 0};
         },
         10, 0.5f},
        {"rock resized",
         [](Scenery& s) {
             s.rock.size = {1, 3, 1};
         },
         5, 1.5f},
    };
    for (const Case& c : cases) {
        Engine own;
        GameObject* root = GameObject::Create("Root");
        GameObject* mid = GameObject::Create("Mid", &root->transform());
        GameObject* rock = GameObject::Create("Rock", &mid->transform());
        rock->transform().SetLocalPosition({5, 0, 0});
        BoxCollider* box = rock->AddComponent<BoxCollider>();
        GameObject* elsewhere = GameObject::Create("Elsewhere");
        elsewhere->transform().SetLocalPosition({10, 0, 0});
        Step(3);  // settled: the sync has nothing new to look at
        ASSERT_NEAR(TopAt(5), 0.5f, kMargin) << c.name;

        Scenery scenery{root->transform(), mid->transform(), *box, elsewhere->transform()};
        c.change(scenery);
        Step();
        EXPECT_NEAR(TopAt(c.x), c.top, kMargin) << c.name;
        if (c.x != 5) {
            EXPECT_LT(TopAt(5), -100) << c.name << ": still at its old place";
        }
    }
}

TEST_F(SceneryMovesTest, AStaticColliderTurnedIntoATriggerStopsBlockingRays) {
    BoxCollider* rock = Box("Rock", {0, 0, 0}, {1, 1, 1});
    Step(3);
    ASSERT_NEAR(TopAt(0), 0.5f, kMargin);
    rock->isTrigger = true;
    Step();
    EXPECT_LT(TopAt(0), -100);
}

}  // namespace
}  // namespace tf::test
