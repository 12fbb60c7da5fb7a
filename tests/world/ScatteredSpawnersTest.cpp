/*
 * Times four kinds of spawner by running the engine to just before and just after each expected
 * moment, then counting tagged objects. Creature supplies the templates, which carry the same tag
 * as their copies but do not show up in the counts. Each case builds a new Engine, so objects from
 * one case are not counted in the next. Positions are compared with ranges where the spawner picks
 * at random.
 */
#include <gtest/gtest.h>

#include "WorldFixture.h"
#include "physics/CapsuleCollider.h"
#include "world/ActiveEnemyAfterTime.h"
#include "world/EnemySpawnerScript.h"
#include "world/RespawnMonsterC.h"
#include "world/spawnEnemy.h"

using namespace tf;

namespace {

using ScatteredSpawners = test::WorldTest;

TEST_F(ScatteredSpawners, FiveCreaturesDropOnThePlayersFarSideOverOpenWater) {
    for (float radius : {80.f, 50.f}) {
        SCOPED_TRACE(radius);
        Engine engine;
        GameObject* player = GameObject::Create("Shark");
        player->SetTag("Player");
        player->transform().SetPosition({10, 4, -3});
        auto* spawner = GameObject::Create("Drops")->AddComponent<EnemySpawnerScript>();
        GameObject& kept = Creature("Diver", "Enemy");
        GameObject& spare = Creature("Boss", "Enemy");
        // Two templates are needed to see the rule: the last entry is held back, so with this pair
        // only Diver is copied.
        spawner->enemyToSpawn[0].Enemies = {&kept, &spare};
        spawner->enemyToSpawn[0].Radius = radius;
        Run(1.9f);
        EXPECT_EQ(Tagged("Enemy"), 0) << "each after the delay";
        Run(20);
        ASSERT_EQ(Tagged("Enemy"), 5);
        EXPECT_EQ(spawner->Player.Get(), player);
        for (GameObject* diver : GameObject::TaggedObjects("Enemy")) {
            EXPECT_EQ(diver->name, "Diver(Clone)") << "the last template is kept back";
            const Vector3 p = diver->transform().position();
            // Both offsets run from 50 up to the radius. For 80 that puts x between 60 and 90 and
            // z between 47 and 77; for 50 the range shrinks to a single point, x 60 and z 47.
            EXPECT_GE(p.x - 10, 50 - 1e-3f);
            EXPECT_LE(p.x - 10, radius + 1e-3f);
            EXPECT_GE(p.z + 3, 50 - 1e-3f);
            EXPECT_LE(p.z + 3, radius + 1e-3f);
            EXPECT_FLOAT_EQ(p.y, 24) << "nothing below: 20 above the player";
        }
    }
}

TEST_F(ScatteredSpawners, TimedSpawnersShareOneLimitAndArmInsectsWhereTheMissionSays) {
    struct Case {
        int mission;
        bool stings;
    };
    for (const Case& c : {Case{20, true}, Case{21, true}, Case{22, false}}) {
        SCOPED_TRACE(c.mission);
        Engine engine;
        Missions(c.mission);
        GameObject& insect = Creature("Wasp", "insect");
        GameObject::Create("Sting", &insect.transform())
            ->AddComponent<CapsuleCollider>()
            ->SetEnabled(false);
        auto* point = GameObject::Create("Nest");
        point->transform().SetPosition({3, 2, 1});
        spawnEnemy* spawners[2];
        const int limits[] = {3, 10};
        // The spawners tick together but have different limits. After ticks at 1 s and 2 s both
        // counts are 2; at 3 s the first reaches its limit of 3 and raises the static stopEnemy,
        // so the second stays at 2, far from its own limit of 10.
        for (int i = 0; i < 2; ++i) {
            spawners[i] = GameObject::Create("Hive")->AddComponent<spawnEnemy>();
            spawners[i]->enemy = {&insect};
            spawners[i]->spawnPoints = {&point->transform()};
            spawners[i]->spawnTime = 1;
            spawners[i]->SpawnLimit = limits[i];
        }
        Run(0.9f);
        EXPECT_EQ(Tagged("insect"), 0);
        Run(10);
        EXPECT_EQ(spawners[0]->count, 3);
        // Its third tick came just after the first one's: the limit stopped both.
        EXPECT_EQ(spawners[1]->count, 2);
        EXPECT_TRUE(spawnEnemy::stopEnemy);
        GameObject* copy = GameObject::TaggedObjects("insect")[0];
        EXPECT_EQ(copy->transform().parent()->gameObject().name, "Hive");
        EXPECT_EQ(copy->transform().position(), Vector3(3, 2, 1));
        // The template's collider is disabled, so an enabled one on the copy must have been
        // switched on by the spawner. The search includes inactive objects.
        EXPECT_EQ(copy->GetComponentInChildren<CapsuleCollider>(true)->enabled(), c.stings);
    }
}

TEST_F(ScatteredSpawners, PlacedCreaturesWakeInOrderOrUpToThreeAtRandom) {
    Engine engine;
    auto placed = [](const char* name, bool active) {
        GameObject* go = GameObject::Create(name);
        go->SetActive(active);
        return Ref<GameObject>(go);
    };
    auto* inOrder = GameObject::Create("Waker")->AddComponent<ActiveEnemyAfterTime>();
    inOrder->Activetime = 1;
    Ref<GameObject> a = placed("A", true), b = placed("B", false);
    inOrder->Enemy = {a, Ref<GameObject>(), b};
    // The extra 0.02 s puts each check just past a tick. The ticks at 1, 2 and 3 s handle the
    // awake entry, the missing one and B in turn, and i then stays at 3, the length of the list.
    Run(1.02f);
    EXPECT_EQ(inOrder->i, 1) << "an awake entry uses up its tick";
    Run(1);
    EXPECT_EQ(inOrder->i, 2) << "so does a missing one";
    EXPECT_FALSE(b->activeSelf());
    Run(1);
    EXPECT_TRUE(b->activeSelf());
    Run(3);
    EXPECT_EQ(inOrder->i, 3);

    auto* atRandom = GameObject::Create("RandomWaker")->AddComponent<ActiveEnemyAfterTime>();
    atRandom->Activetime = 0.5f;
    atRandom->RandomEnemy = true;
    for (const char* name : {"R1", "R2", "R3", "R4", "R5"}) {
        atRandom->Enemy.push_back(placed(name, false));
    }
    // Forty seconds hold about 80 ticks of 0.5 s, ample for random picks to find three different
    // sleepers among five, and for a fourth to show up if the limit failed.
    Run(40);
    int awake = 0;
    for (const Ref<GameObject>& go : atRandom->Enemy) {
        awake += go->activeSelf() ? 1 : 0;
    }
    EXPECT_EQ(awake, 3);
    EXPECT_EQ(atRandom->i, 3);
}

TEST_F(ScatteredSpawners, ARespawnBringsTheCreatureBackAtASpawnPointThenGoes) {
    for (bool withPoint : {true, false}) {
        SCOPED_TRACE(withPoint);
        Engine engine;
        if (withPoint) {
            GameObject* point = GameObject::Create("Den");
            point->SetTag("SpawnPoint");
            point->transform().SetPosition({20, 1, 20});
        }
        GameObject& monster = Creature("Kraken", "Enemy");
        GameObject* respawn = GameObject::Create("Respawn");
        respawn->AddComponent<RespawnMonsterC>()->enemy = &monster;
        // The respawn is due at 1.5 s, so the checks stand at 1.45 and 1.55 s.
        Run(1.45f);
        EXPECT_EQ(Tagged("Enemy"), 0);
        Run(0.1f);
        EXPECT_EQ(Tagged("Enemy"), withPoint ? 1 : 0);
        if (withPoint) {
            GameObject* back = GameObject::TaggedObjects("Enemy")[0];
            EXPECT_EQ(back->name, "Kraken") << "without the copy suffix";
            const Vector3 p = back->transform().position();
            EXPECT_GE(p.x, 20);
            EXPECT_LE(p.x, 30);
            EXPECT_GE(p.z, 20);
            EXPECT_LE(p.z, 30);
            EXPECT_EQ(p.y, 1);
        }
        // Gone 1.5 s after the spawn, or 2.5 s after it was made without a point.
        Ref<GameObject> self = respawn;
        // Counted from creation, the object is alive at 2.95 s and gone by 3.15 s with a point,
        // and alive at 2.35 s and gone by 2.75 s without one. The Ref turns false once its object
        // is destroyed.
        Run(withPoint ? 1.4f : 0.8f);
        EXPECT_TRUE(self);
        Run(0.2f + (withPoint ? 0 : 0.2f));
        EXPECT_FALSE(self);
    }
}

}  // namespace
