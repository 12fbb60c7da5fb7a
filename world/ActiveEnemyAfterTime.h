#pragma once

#include <vector>

#include "core/Core.h"

namespace tf {

// Wakes creatures already placed in the scene but inactive, one per timer
// tick: in list order, or (RandomEnemy) up to three picked at random.
class ActiveEnemyAfterTime : public Behaviour {
public:
    TF_COMPONENT(ActiveEnemyAfterTime, Behaviour)

    float Activetime = 0;  // seconds between ticks
    bool RandomEnemy = false;
    std::vector<Ref<GameObject>> Enemy;
    int i = 0;  // wake steps taken

    static constexpr int kRandomWakes = 3;

    void Start() override;
    void Spawn();
    void RandomSpawn();
};

}  // namespace tf
