#include "world/TeleporterC.h"

#include "physics/Collider.h"
#include "player/GlobalConditionC.h"
#include "player/StatusC.h"
#include "scene/SceneManager.h"

namespace tf {

void TeleporterC::Reflect(TypeBuilder<TeleporterC>& t) {
    TF_FIELD(t, teleportToMap);
    TF_FIELD(t, spawnPointName);
    TF_FIELD(t, allowMountEnter);
    t.Op("ChangeMap", &TeleporterC::ChangeMap);
}
TF_REGISTER(TeleporterC)

void TeleporterC::ChangeMap() {
    // Mounts would be left behind in the old map; those that know how
    // take themselves away, the others ignore the message.
    for (const Ref<GameObject>& mount : GameObject::FindGameObjectsWithTag("Mount")) {
        if (GameObject* go = mount.Get()) {
            go->SendMessage("DestroySelf");
        }
    }
    SceneManager::LoadScene(teleportToMap);
}

void TeleporterC::OnTriggerEnter(Collider& other) {
    if (!other.CompareTag("Player")) {
        return;
    }
    if (!allowMountEnter && GlobalConditionC::freezePlayer) {
        return;
    }
    // The player spawn of the next map reads this to place the shark.
    if (auto* status = other.GetComponent<StatusC>()) {
        status->spawnPointName = spawnPointName;
    }
    ChangeMap();
}

}  // namespace tf
