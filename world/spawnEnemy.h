#pragma once

#include <vector>

#include "core/Core.h"

namespace tf {

class MissionHub;

// Spawns a creature at one of its spawn points on a repeating timer. Every
// spawner of this kind shares one stop flag: the first to reach its
// SpawnLimit stops them all.
class spawnEnemy : public Behaviour {
public:
    TF_COMPONENT(spawnEnemy, Behaviour)

    std::vector<Ref<GameObject>> enemy;
    float spawnTime = 15;  // seconds between spawns
    std::vector<Ref<Transform>> spawnPoints;
    static inline bool stopEnemy = false;  // shared: spawning is over
    int SpawnLimit = 0;                    // 0 or below: no limit
    Ref<MissionHub> questManager;
    int count = 0;  // spawns made here

    void Start() override;
    void Spawn();
};

}  // namespace tf
