/*
 * Follows a spawner that fills a ring around itself, one creature per delay, up to a cap on
 * everything carrying its tag. Spawner sets the fields before the first frame, since the component
 * reads its templates and starts its run once the engine advances. Later runs are started by
 * creatures leaving the trigger box, so those tests call the trigger handlers directly and watch
 * isSpawning and the tag count.
 */
#include <gtest/gtest.h>

#include "WorldFixture.h"
#include "physics/BoxCollider.h"
#include "physics/Physics.h"
#include "world/SpawnSystem.h"

using namespace tf;

namespace {

class SpawnSystemTest : public test::WorldTest {
protected:
    // Call it after the test's Engine and Missions exist. With scene false the template lists stay
    // empty, which leaves the spawner to take them from the mission controller. The box member is
    // replaced on each call.
    SpawnSystem& Spawner(int maxEnemies, bool scene = true) {
        GameObject* go = GameObject::Create("Spawner");
        go->transform().SetPosition({5, 40, 5});
        box = go->AddComponent<BoxCollider>();
        box->isTrigger = true;
        auto* s = go->AddComponent<SpawnSystem>();
        s->SpawnerTag = "Fish";
        s->maxEnemies = maxEnemies;
        s->useTerrain = false;
        if (scene) {
            s->enemyPrefab = {&Creature("Fish", "Fish", 0.6f)};
            s->enemyHeight = {0.6f};
            s->length = 1;
        }
        return *s;
    }
    BoxCollider* box = nullptr;
};

TEST_F(SpawnSystemTest, ARunSpawnsOnTheRingOneByOneUntilItsAttemptsOrTheCap) {
    struct Case {
        int present;
        float heightOffset;
        int spawned;
    };
    // With nobody present a run adds 10; with 7 residents the cap of 10 leaves room for 3. The
    // residents were not spawned here but still count towards the cap and appear in curEnemies.
    for (const Case& c : {Case{0, 0, 10}, Case{7, 1.5f, 3}}) {
        SCOPED_TRACE(c.present);
        Engine engine;
        Missions(0);
        for (int i = 0; i < c.present; ++i) {
            GameObject::Create("Resident")->SetTag("Fish");
        }
        SpawnSystem& s = Spawner(10);
        s.spawnHeightOffset = c.heightOffset;
        // The delay is about half a second: nothing at 0.47 s, one creature at 0.53 s. Ten of them
        // need about 5 s, which the 6 s below cover.
        Run(0.47f);
        EXPECT_EQ(SpawnSystem::ins.Get(), &s);
        EXPECT_EQ(Tagged("Fish"), c.present) << "the first comes after one delay";
        EXPECT_TRUE(s.isSpawning);
        Run(0.06f);
        EXPECT_EQ(Tagged("Fish"), c.present + 1);
        Run(6);
        EXPECT_EQ(Tagged("Fish"), c.present + c.spawned);
        EXPECT_FALSE(s.isSpawning);
        EXPECT_EQ(static_cast<int>(s.curEnemies.size()), c.present + c.spawned);
        for (GameObject* fish : GameObject::TaggedObjects("Fish")) {
            // Residents never went through the spawner, so the ring does not apply to them.
            if (fish->name != "Fish(Clone)") {
                continue;
            }
            const Vector3 p = fish->transform().position();
            const float ring = Vec3::Distance({p.x, 0, p.z}, {5, 0, 5});
            EXPECT_GE(ring, 20 - 1e-3f);
            EXPECT_LE(ring, 30 + 1e-3f);
            // Half the creature's height of 0.6 plus the offset, giving 0.3 and 1.8. The spawner's
            // own height of 40 plays no part.
            EXPECT_NEAR(p.y, 0.3f + c.heightOffset, 1e-4f) << "from the world's zero level";
        }
    }
}

TEST_F(SpawnSystemTest, SpawnPointsFollowTheRingAngleInWholeDegrees) {
    Engine engine;
    Missions(0);
    SpawnSystem& s = Spawner(1);
    s.enemyHeight = {2};
    // At radius 20 and 90 degrees the whole offset falls on z: x stays 5 and z becomes 5 + 20 =
    // 25. The height is half of 2, so y is 1.
    const Vector3 p = s.FindSpawnPoint(20, 90, 0);
    EXPECT_NEAR(p.x, 5, 1e-4f);
    EXPECT_NEAR(p.z, 25, 1e-4f);
    EXPECT_NEAR(p.y, 1, 1e-4f);
    EXPECT_EQ(s.spawnPoint, p);
    EXPECT_EQ(SpawnSystem::kAngleEnd, 359) << "angles run 0 to 358";
}

TEST_F(SpawnSystemTest, TemplatesComeFromTheMissionControllerUnlessTheSceneGivesThem) {
    struct Case {
        const char* name;
        bool sceneTemplates;
        bool missionChosen;
        bool freeMode;
        size_t templates;  // taken by the spawner
        bool fromMissions;
    };
    const Case cases[] = {
        {"mission chosen", false, true, false, 2, true},
        {"free mode", false, false, true, 2, true},
        {"neither", false, false, false, 0, false},
        {"scene templates", true, true, false, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine engine;
        QuestManager& q = Missions(0);
        q.Fishes = {&Creature("Sardine", "Fish", 0.4f), &Creature("Tuna", "Fish", 1.2f)};
        q.currentQuest = c.missionChosen ? 0 : 1;
        q.isFreeModeActive = c.freeMode;
        SpawnSystem& s = Spawner(2, c.sceneTemplates);
        Run(0.1f);
        ASSERT_EQ(s.enemyPrefab.size(), c.templates);
        EXPECT_EQ(s.destroyer.Get(), box);
        if (c.fromMissions) {
            EXPECT_EQ(s.enemyPrefab[1], q.Fishes[1]);
            EXPECT_EQ(s.enemyHeight, (std::vector<float>{0.4f, 1.2f}));
            EXPECT_EQ(s.length, 2);
            // A second call must rebuild the lists rather than append to them, so there are still
            // two heights and the same first template.
            s.UpdateValues();
            EXPECT_EQ(s.enemyPrefab[0], q.Fishes[0]);
            EXPECT_EQ(s.enemyHeight, (std::vector<float>{0.4f, 1.2f}));
            EXPECT_EQ(q.Fishes.size(), 2u) << "the controller's list stays";
        } else if (c.sceneTemplates) {
            EXPECT_EQ(s.enemyPrefab[0]->name, "Fish");
            EXPECT_EQ(s.enemyHeight, (std::vector<float>{0.6f}));
        }
        Run(2);
        EXPECT_EQ(Tagged("Fish"), static_cast<int>(c.templates ? 2 : 0));
    }
}

TEST_F(SpawnSystemTest, ACreatureLeavingTheBoxBelowTheCapStartsAnotherRun) {
    Engine engine;
    Missions(0);
    SpawnSystem& s = Spawner(3);
    Run(2);
    ASSERT_EQ(Tagged("Fish"), 3);
    auto leaving = [](GameObject* fish) -> Collider& {
        return *fish->GetComponent<CharacterController>();
    };
    GameObject* first = GameObject::TaggedObjects("Fish")[0];
    // Three creatures are present and the cap is 3, so this exit finds no room to fill.
    s.OnTriggerExit(leaving(first));
    EXPECT_FALSE(s.isSpawning) << "at the cap nothing starts";

    // A fish caught while it leaves still counts; once it is gone the
    // spawner looks again and refills.
    Destroy(first);
    Run(0.05f);
    EXPECT_TRUE(s.isSpawning);
    // This exit arrives while a run is in progress and must not start a second one, which could
    // push the count past the cap.
    s.OnTriggerExit(leaving(GameObject::TaggedObjects("Fish")[0]));
    Run(1);
    EXPECT_EQ(Tagged("Fish"), 3) << "one run at a time";
    EXPECT_FALSE(s.isSpawning);

    // Everything else passes through the box unnoticed after its first contact.
    GameObject* shark = GameObject::Create("Shark");
    shark->SetTag("Player");
    auto* body = shark->AddComponent<CharacterController>();
    s.OnTriggerEnter(*body);
    // The pair is ignored from the first contact on, so physics stops reporting this body to the
    // box. Creatures with the spawner's tag must stay reported, or their exits could not trigger a
    // refill.
    EXPECT_TRUE(Physics::GetIgnoreCollision(*box, *body));
    Collider& fish = leaving(GameObject::TaggedObjects("Fish")[1]);
    s.OnTriggerStay(fish);
    EXPECT_FALSE(Physics::GetIgnoreCollision(*box, fish));

    s.DestroyEnemies();
    // Clearing everything must not look like creatures leaving, which would start a new run.
    Run(0.05f);
    EXPECT_EQ(Tagged("Fish"), 0);
    EXPECT_FALSE(s.isSpawning);
}

}  // namespace
