#pragma once

#include "core/Core.h"

namespace tf {

// Puts the player in the scene: a new player at this spawn point when there
// is none, or the player carried over from the previous scene at the spawn
// point its status names. The player's position is stored either way.
class SpawnPlayerC : public Behaviour {
public:
    TF_COMPONENT(SpawnPlayerC, Behaviour)

    Ref<GameObject> player;  // template of the player
    Ref<Transform> mainCam;
    // The scene was entered by loading a saved game: the player keeps its position.
    static inline bool onLoadGame = false;

    void Start() override;

private:
    static void StorePosition(Vector3 at);
};

}  // namespace tf
