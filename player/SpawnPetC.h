#pragma once

#include "core/Core.h"

namespace tf {

// Sits on a summoning skill's projectile: turns it into a pet of the
// summoner, a little above where the projectile is. A summoner keeps one pet:
// the old one dies.
class SpawnPetC : public Behaviour {
public:
    TF_COMPONENT(SpawnPetC, Behaviour)

    Ref<GameObject> petPrefab;
    float additionY = 0.3f;

    void Start() override;
};

}  // namespace tf
