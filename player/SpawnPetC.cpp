/*
 * Swaps the shooter's current pet for a new one, once, in Start: the projectile's BulletStatusC
 * leads to the shooter, whose AttackTriggerC holds the pet. The projectile object is destroyed on
 * every path.
 */
#include "player/SpawnPetC.h"

#include "player/AIfriendC.h"
#include "player/AttackTriggerC.h"
#include "player/BulletStatusC.h"
#include "player/StatusC.h"

namespace tf {

void SpawnPetC::Reflect(TypeBuilder<SpawnPetC>& t) {
    TF_FIELD(t, petPrefab);
    TF_FIELD(t, additionY);
}
TF_REGISTER(SpawnPetC)

void SpawnPetC::Start() {
    auto* bullet = GetComponent<BulletStatusC>();
    GameObject* shooter = bullet ? bullet->shooter.Get() : nullptr;
    auto* summoner = shooter ? shooter->GetComponent<AttackTriggerC>() : nullptr;
    if (!summoner || !petPrefab) {
        Destroy(&gameObject());
        return;
    }
    // The old pet dies before summoner->pet is overwritten, since that field is the only link to
    // it here.
    if (summoner->pet) {
        if (auto* old = summoner->pet->GetComponent<StatusC>()) {
            old->Death();
        }
    }
    const Vector3 at = transform().position() + Vector3{0, additionY, 0};
    GameObject* pet = Instantiate(*petPrefab, at, shooter->transform().rotation(), nullptr);
    if (pet) {
        if (auto* ai = pet->GetComponent<AIfriendC>()) {
            ai->master = &shooter->transform();
        }
        summoner->pet = pet;
    }
    Destroy(&gameObject());
}

}  // namespace tf
