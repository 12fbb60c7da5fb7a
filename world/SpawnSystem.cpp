/*
 * Fills a ring around the spawner with creatures and refills it as they leave. Start settles the
 * templates and the box, then launches SpawnEnemy, which waits, picks a template, asks
 * FindSpawnPoint for a place and takes a census after each attempt. The exit trigger leads to
 * CheckEnemiesLeft, at once and again through CheckWhenGone, and that starts a new run when there
 * is room. isSpawning keeps this path from starting a second run beside one in progress.
 * enemyPrefab and enemyHeight are parallel lists, so a template's index must fit both.
 */
#include "world/SpawnSystem.h"

#include <numbers>

#include "game_flow/MissionHub.h"
#include "physics/CharacterController.h"
#include "physics/Physics.h"
#include "physics/Terrain.h"

namespace tf {

void SpawnSystem::Reflect(TypeBuilder<SpawnSystem>& t) {
    TF_FIELD(t, enemyPrefab);
    TF_FIELD(t, spawnHeightOffset);
    TF_FIELD(t, spawnRadiusMin);
    TF_FIELD(t, spawnRadiusMax);
    TF_FIELD(t, spawnDelay);
    TF_FIELD(t, useTerrain);
    TF_FIELD(t, enemyHeight);
    TF_FIELD(t, curWave);
    TF_FIELD(t, isSpawning);
    TF_FIELD(t, maxEnemies);
    TF_FIELD(t, curEnemies);
    TF_FIELD(t, spawnPoint);
    TF_FIELD(t, SpawnerTag);
    TF_FIELD(t, length);
    TF_FIELD(t, destroyer);
    t.Op("CheckEnemiesLeft", &SpawnSystem::CheckEnemiesLeft);
    t.Op("UpdateValues", &SpawnSystem::UpdateValues);
    t.Op("DestroyEnemies", &SpawnSystem::DestroyEnemies);
    t.Op("IncreaseWave", &SpawnSystem::IncreaseWave);
}
TF_REGISTER(SpawnSystem)

void SpawnSystem::Start() {
    ins = this;
    if (enemyPrefab.empty()) {
        TakeTemplatesFromMissions();
    }
    if (!destroyer) {
        destroyer = GetComponent<BoxCollider>();
    }
    StartCoroutine(SpawnEnemy());
}

// Without a hub both lists stay as they are. After UpdateValues has cleared them that means empty,
// and a run then ends at its first attempt.
void SpawnSystem::TakeTemplatesFromMissions() {
    MissionHub* hub = MissionHub::ins.Get();
    if (!hub) {
        return;
    }
    const auto templates = hub->CreatureTemplates();
    enemyPrefab.assign(templates.begin(), templates.end());
    // Sized and zeroed first, so a template without a controller keeps height 0 and the indexes
    // still match enemyPrefab.
    enemyHeight.assign(enemyPrefab.size(), 0.f);
    for (size_t i = 0; i < enemyPrefab.size(); ++i) {
        const GameObject* creature = enemyPrefab[i].Get();
        const auto* controller = creature ? creature->GetComponent<CharacterController>() : nullptr;
        if (controller) {
            enemyHeight[i] = controller->height;
        } else {
            Log::Warning("world: " + gameObject().name + ": creature template " +
                         std::to_string(i) + " has no character controller");
        }
    }
    length = static_cast<int>(enemyHeight.size());
}

int SpawnSystem::TakeCensus() {
    const auto tagged = GameObject::TaggedObjects(SpawnerTag);
    curEnemies.resize(tagged.size());
    for (size_t i = 0; i < tagged.size(); ++i) {
        curEnemies[i] = tagged[i];
    }
    return static_cast<int>(tagged.size());
}

Coroutine SpawnSystem::SpawnEnemy() {
    isSpawning = true;
    // Attempts are limited as well as the population, so a run ends even if the copies do not
    // carry SpawnerTag. With 10 attempts and a delay of 0.5 a full run lasts about 5 seconds.
    for (int attempt = 0; attempt < maxEnemies; ++attempt) {
        co_await WaitForSeconds(spawnDelay);
        // Read after each wait, since UpdateValues can replace the list while the run is
        // suspended.
        const int count = static_cast<int>(enemyPrefab.size());
        if (count == 0) {
            break;  // nothing to spawn
        }
        const int index = Random::Range(0, count);
        const float radius = Random::Range(spawnRadiusMin, spawnRadiusMax);
        const int angle = Random::Range(0, kAngleEnd);
        const Vector3 point = FindSpawnPoint(radius, angle, index);
        // An empty template slot spawns nothing but still uses up the attempt.
        if (const GameObject* creature = enemyPrefab[static_cast<size_t>(index)].Get()) {
            if (GameObject* copy = Instantiate(*creature, point, Quat::identity)) {
                copy->SetActive(true);
            }
        }
        if (TakeCensus() >= maxEnemies) {
            break;
        }
    }
    isSpawning = false;
}

// Turns a polar offset into a world position and also keeps it in spawnPoint. For a centre at x
// 100, z 50, radius 20 and angle 90 the point is x 100, z 70. With ground 3, template height 2 and
// no extra offset, y is 3 + 1 + 0 = 4. The spawner's own y plays no part; without terrain the
// ground is 0.
Vector3 SpawnSystem::FindSpawnPoint(float spawnRadius, int angleInDegrees, int x) {
    const Vector3 centre = transform().position();
    const float theta = static_cast<float>(angleInDegrees) * std::numbers::pi_v<float> / 180.f;
    const float px = centre.x + std::cos(theta) * spawnRadius;
    const float pz = centre.z + std::sin(theta) * spawnRadius;
    float ground = 0;
    if (useTerrain && Terrain::activeTerrain) {
        ground = Terrain::activeTerrain->SampleHeight(Vector3(px, 0, pz));
    }
    // A template without a height entry stands on the ground.
    const bool hasHeight = x >= 0 && static_cast<size_t>(x) < enemyHeight.size();
    const float height = hasHeight ? enemyHeight[static_cast<size_t>(x)] : 0.f;
    spawnPoint = Vector3(px, ground + height * 0.5f + spawnHeightOffset, pz);
    return spawnPoint;
}

void SpawnSystem::CheckEnemiesLeft() {
    if (isSpawning) {
        return;
    }
    if (TakeCensus() < maxEnemies) {
        StartCoroutine(SpawnEnemy());
    }
}

// The reference turns false once the creature is destroyed, which ends the loop early. A creature
// still alive after the full watch causes no census.
Coroutine SpawnSystem::CheckWhenGone(Ref<GameObject> leaver) {
    for (float waited = 0; leaver && waited < kLeaverWatch; waited += Time::deltaTime) {
        co_await NextFrame();
    }
    if (!leaver) {
        CheckEnemiesLeft();
    }
}

void SpawnSystem::UpdateValues() {
    length = 0;
    enemyPrefab.clear();
    enemyHeight.clear();
    TakeTemplatesFromMissions();
}

void SpawnSystem::DestroyEnemies() {
    // This also cuts off a running SpawnEnemy before it can clear isSpawning, so the flag is reset
    // by hand below; otherwise CheckEnemiesLeft would keep returning early.
    StopAllCoroutines();
    TakeCensus();
    isSpawning = false;
    for (const Ref<GameObject>& creature : curEnemies) {
        Destroy(creature);
    }
}

void SpawnSystem::IncreaseWave() {
    curWave += 1;
    StartCoroutine(SpawnEnemy());
}

void SpawnSystem::IgnoreFurther(Collider& other) {
    if (destroyer && &other != destroyer.Get()) {
        Physics::IgnoreCollision(*destroyer, other);
    }
}

// Colliders not tagged Fish are paired off with the box so that they stop raising trigger events.
void SpawnSystem::OnTriggerEnter(Collider& other) {
    if (destroyer && !other.CompareTag("Fish")) {
        IgnoreFurther(other);
    }
}

void SpawnSystem::OnTriggerStay(Collider& other) {
    OnTriggerEnter(other);
}

void SpawnSystem::OnTriggerExit(Collider& other) {
    if (other.CompareTag(SpawnerTag)) {
        // Covers a creature that no longer counts; the watch started next covers one that
        // disappears later.
        CheckEnemiesLeft();
        StartCoroutine(CheckWhenGone(Ref<GameObject>(&other.gameObject())));
    } else {
        IgnoreFurther(other);
    }
}

}  // namespace tf

TF_ENGINE_STATIC(tf::SpawnSystem::ins)
