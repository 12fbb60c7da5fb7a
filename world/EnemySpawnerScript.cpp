/*
 * Runs one timed series of spawns from Start, each round picking a point and a template, then
 * waiting before it creates the creature. Start fills Player first because spawnEnemy ends for
 * good at the first round that finds no player or no templates.
 */
#include "world/EnemySpawnerScript.h"

#include "game_flow/MissionHub.h"
#include "physics/Physics.h"

namespace tf {

void EnemyData::Reflect(TypeBuilder<EnemyData>& t) {
    TF_FIELD(t, Enemies);
    TF_FIELD(t, Radius);
    TF_FIELD(t, delay);
}
TF_REGISTER_RECORD(EnemyData)

void EnemySpawnerScript::Reflect(TypeBuilder<EnemySpawnerScript>& t) {
    TF_FIELD(t, Player);
    TF_FIELD(t, QM);
    TF_FIELD(t, enemyToSpawn);
}
TF_REGISTER(EnemySpawnerScript)

void EnemySpawnerScript::Start() {
    if (!Player) {
        Player = GameObject::FindWithTag("Player");
    }
    QM = MissionHub::ins;
    StartCoroutine(spawnEnemy());
}

Vector3 EnemySpawnerScript::DetectGround(Vector3 position) const {
    RaycastHit hit;
    // A ray from 20 above the player reaches 980 below; with no hit the creature appears at the
    // ray's start.
    if (Physics::Raycast(position, Vec3::down, hit, kRayLength)) {
        return hit.point;
    }
    return position;
}

Coroutine EnemySpawnerScript::spawnEnemy() {
    for (int i = 0; i < kSpawns; ++i) {
        if (!Player || enemyToSpawn.empty() || enemyToSpawn[0].Enemies.empty()) {
            co_return;  // no one to drop creatures near, or nothing to drop
        }
        const EnemyData& group = enemyToSpawn[0];
        // With Radius 80 each axis gets 50 to 80, so the creature lands roughly 71 to 113 units
        // away horizontally.
        const float dx = Random::Range(kMinOffset, group.Radius);
        const float dz = Random::Range(kMinOffset, group.Radius);
        const Vector3 around = Player->transform().position();
        const Vector3 point =
            DetectGround(Vector3(around.x + dx, around.y + kRayStartHeight, around.z + dz));
        // The last template is kept back whenever there is more than one.
        const int count = static_cast<int>(group.Enemies.size());
        const Ref<GameObject> creature =
            group.Enemies[static_cast<size_t>(Random::Range(0, count - 1))];
        // Point and template are settled before the wait, so the creature appears by where the
        // player was delay seconds earlier. An empty template still uses up its round.
        co_await WaitForSeconds(group.delay);
        if (creature) {
            Instantiate(*creature, point, creature->transform().rotation());
        }
    }
}

}  // namespace tf
