#pragma once

#include <string>

#include "core/Core.h"

namespace tf {

// A one-shot object that brings a creature back at a random spawn point
// shortly after it was created, then removes itself.
class RespawnMonsterC : public Behaviour {
public:
    TF_COMPONENT(RespawnMonsterC, Behaviour)

    Ref<GameObject> enemy;
    std::string pointName = "SpawnPoint";  // tag of the spawn points
    float delay = 1.5f;                    // lifetime after the spawn
    float randomPoint = 10;                // largest offset along x and z

    static constexpr float kSpawnWait = 1.5f;

    void Start() override;
    Coroutine Delay();
};

}  // namespace tf
