/*
 * Places random creatures at random points on a timer that Start sets up, with the first one due
 * after spawnTime, not at once. Once stopEnemy is set the timer still fires, but Spawn returns
 * without a copy. Start clears that shared flag for every spawner.
 */
#include "world/spawnEnemy.h"

#include "game_flow/MissionHub.h"
#include "physics/CapsuleCollider.h"

namespace tf {

void spawnEnemy::Reflect(TypeBuilder<spawnEnemy>& t) {
    TF_FIELD(t, enemy);
    TF_FIELD(t, spawnTime);
    TF_FIELD(t, spawnPoints);
    TF_FIELD(t, SpawnLimit);
    TF_FIELD(t, questManager);
    TF_FIELD(t, count);
    t.Op("Spawn", &spawnEnemy::Spawn);
}
TF_REGISTER(spawnEnemy)

void spawnEnemy::Start() {
    questManager = MissionHub::ins;
    stopEnemy = false;
    if (spawnTime <= 0) {
        Log::Warning("world: " + gameObject().name + ": spawnTime must be above 0; not spawning");
        return;
    }
    InvokeRepeating([this] { Spawn(); }, spawnTime, spawnTime);
}

void spawnEnemy::Spawn() {
    if (spawnPoints.empty() || enemy.empty()) {
        return;
    }
    const Ref<Transform>& point =
        spawnPoints[static_cast<size_t>(Random::Range(0, static_cast<int>(spawnPoints.size())))];
    const Ref<GameObject>& creature =
        enemy[static_cast<size_t>(Random::Range(0, static_cast<int>(enemy.size())))];
    // Both picks come first, so a null entry costs this turn and the next tick draws again.
    if (stopEnemy || !point || !creature) {
        return;
    }
    GameObject* copy = Instantiate(*creature, point->position(), point->rotation(), &transform());
    count += 1;
    if (copy && questManager && copy->CompareTag("insect") && questManager->ArmsSpawnedInsects()) {
        Enable(copy->GetComponentInChildren<CapsuleCollider>(true));
    }
    // count has just been raised, so counting from 0 a limit of 3 stops after the third copy, and
    // a limit of 0 is never met.
    if (count == SpawnLimit) {
        stopEnemy = true;
    }
}

}  // namespace tf

TF_ENGINE_STATIC(tf::spawnEnemy::stopEnemy)
