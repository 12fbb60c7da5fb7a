#pragma once

#include <vector>

#include "core/Core.h"

namespace tf {

class MissionHub;

// One group of creatures an EnemySpawnerScript drops.
struct EnemyData {
    TF_RECORD(EnemyData)

    std::vector<Ref<GameObject>> Enemies;
    float Radius = 0;  // largest offset from the player along x and z
    float delay = 2;   // seconds between spawns
};

// Drops five creatures near the player, one after another, each on the
// ground found below a random point on the player's positive-x,
// positive-z side.
class EnemySpawnerScript : public Behaviour {
public:
    TF_COMPONENT(EnemySpawnerScript, Behaviour)

    Ref<GameObject> Player;
    Ref<MissionHub> QM;
    std::vector<EnemyData> enemyToSpawn{EnemyData{}};  // only the first group is used

    static constexpr int kSpawns = 5;
    static constexpr float kMinOffset = 50;
    static constexpr float kRayStartHeight = 20;
    static constexpr float kRayLength = 1000;

    void Start() override;

    Coroutine spawnEnemy();
    // The ground point below position, or position itself over open water.
    Vector3 DetectGround(Vector3 position) const;
};

}  // namespace tf
