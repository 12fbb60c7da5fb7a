/*
 * Runs in Start and takes one of two paths, chosen by whether an object tagged Player exists.
 * Without one it instantiates the template, points the camera rig at it and locks the cursor; with
 * one it moves that player's root and removes surplus cameras. StorePosition writes the resulting
 * position to PlayerPrefs once a player is in place.
 */
#include "player/SpawnPlayerC.h"

#include "game_flow/PrefKeys.h"
#include "input/Cursor.h"
#include "player/ARPGcameraC.h"
#include "player/AttackTriggerC.h"
#include "player/StatusC.h"
#include "prefs/PlayerPrefs.h"

namespace tf {

void SpawnPlayerC::Reflect(TypeBuilder<SpawnPlayerC>& t) {
    TF_FIELD(t, player);
    TF_FIELD(t, mainCam);
}
TF_REGISTER(SpawnPlayerC)

void SpawnPlayerC::StorePosition(Vector3 at) {
    PlayerPrefs::SetFloat(PrefKeys::PlayerX, at.x);
    PlayerPrefs::SetFloat(PrefKeys::PlayerY, at.y);
    PlayerPrefs::SetFloat(PrefKeys::PlayerZ, at.z);
}

void SpawnPlayerC::Start() {
    GameObject* existing = GameObject::FindWithTag("Player");
    if (!existing) {
        if (!player) {
            return;
        }
        GameObject* spawned =
            Instantiate(*player, transform().position(), transform().rotation(), nullptr);
        if (!spawned) {
            return;
        }
        GameObject* camera = GameObject::FindWithTag("MainCamera");
        mainCam = camera ? &camera->transform() : nullptr;
        if (auto* rig = camera ? camera->GetComponent<ARPGcameraC>() : nullptr) {
            rig->target = &spawned->transform();
        }
        StorePosition(spawned->transform().position());
        Cursor::SetLockState(CursorLockMode::Locked);
        Cursor::SetVisible(false);
        return;
    }

    // A player carried over from the previous scene goes to its named spawn point.
    const auto* status = existing->GetComponent<StatusC>();
    GameObject* point = status && !status->spawnPointName.empty()
                            ? GameObject::Find(status->spawnPointName)
                            : nullptr;
    // The root is moved, not the tagged object, so a player nested under a parent keeps its offset
    // within the hierarchy.
    Transform& root = existing->transform().root();
    // A missing spawn point or a loaded game leaves the pose as it was.
    if (point && !onLoadGame) {
        root.SetPosition(point->transform().position());
        root.SetRotation(point->transform().rotation());
    }
    StorePosition(root.position());
    // The flag is static and outlives the scene, so it is cleared here to let the next scene use
    // its spawn point again.
    onLoadGame = false;

    // One camera: the player's own. Without one every camera stays.
    const auto* attacker = existing->GetComponent<AttackTriggerC>();
    const GameObject* keep =
        attacker && attacker->Maincam ? &attacker->Maincam->gameObject() : nullptr;
    if (!keep) {
        return;
    }
    for (const Ref<GameObject>& camera : GameObject::FindGameObjectsWithTag("MainCamera")) {
        if (camera && camera.Get() != keep) {
            Destroy(camera.Get());
        }
    }
}

}  // namespace tf

TF_ENGINE_STATIC(tf::SpawnPlayerC::onLoadGame)
