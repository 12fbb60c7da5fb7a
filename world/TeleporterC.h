#pragma once

#include <string>

#include "core/Core.h"

namespace tf {

// A doorway to another map: when the player swims into its trigger the
// other map loads, and the player's status remembers where to appear in it.
class TeleporterC : public Behaviour {
public:
    TF_COMPONENT(TeleporterC, Behaviour)

    std::string teleportToMap = "Level1";
    std::string spawnPointName = "PlayerSpawn1";
    // Also teleports while the player is held still (riding a mount, in a cut scene).
    bool allowMountEnter = true;

    // Tells every mount to go away and loads teleportToMap.
    void ChangeMap();

    void OnTriggerEnter(Collider& other) override;
};

}  // namespace tf
