#pragma once

#include <string>
#include <vector>

#include "core/Core.h"
#include "physics/BoxCollider.h"

namespace tf {

// Keeps a population of creatures alive around a point of the map. The
// first run spawns creatures one by one on a ring around the spawner until
// it has tried maxEnemies times or the census of creatures carrying
// SpawnerTag reaches maxEnemies; afterwards each such creature that leaves
// the spawner's box while the population is below the cap starts another
// run. The templates are the mission controller's creature list unless the
// scene gives its own.
class SpawnSystem : public Behaviour {
public:
    TF_COMPONENT(SpawnSystem, Behaviour)

    std::vector<Ref<GameObject>> enemyPrefab;
    float spawnHeightOffset = 0;
    float spawnRadiusMin = 20;
    float spawnRadiusMax = 30;
    float spawnDelay = 0.5f;
    bool useTerrain = true;
    std::vector<float> enemyHeight;  // controller height of each template
    int curWave = 1;
    bool isSpawning = false;
    int maxEnemies = 10;                      // population cap and spawn attempts per run
    std::vector<Ref<GameObject>> curEnemies;  // the last census
    Vector3 spawnPoint{0, 0, 0};
    std::string SpawnerTag;
    int length = 0;  // heights filled in enemyHeight
    Ref<BoxCollider> destroyer;

    // The spawner that started most recently.
    static inline Ref<SpawnSystem> ins;

    // Angles are whole degrees from 0 up to, not including, this.
    static constexpr int kAngleEnd = 359;
    // How long a creature that left the box is watched for its end.
    static constexpr float kLeaverWatch = 10;

    void Start() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerStay(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    // A new run when none is going and the census is below the cap.
    void CheckEnemiesLeft();
    // Takes the mission controller's creature templates again.
    void UpdateValues();
    // Stops spawning and removes every creature carrying SpawnerTag.
    void DestroyEnemies();
    void IncreaseWave();

    Coroutine SpawnEnemy();
    // A creature caught or killed leaves the box while it still counts (a
    // fish in the shark's mouth): once it is gone, the census is taken again.
    Coroutine CheckWhenGone(Ref<GameObject> leaver);
    Vector3 FindSpawnPoint(float spawnRadius, int angleInDegrees, int x);

    // Counts the active creatures carrying SpawnerTag into curEnemies, from
    // the engine's tag index: the cost follows the creatures, not the scene.
    int TakeCensus();

private:
    void TakeTemplatesFromMissions();
    void IgnoreFurther(Collider& other);
};

}  // namespace tf
