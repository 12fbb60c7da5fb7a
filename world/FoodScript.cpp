/*
 * Plays one clip when the player enters the trigger while the saved quest number is 0; without a
 * clip player found in Start, touches do nothing.
 */
#include "world/FoodScript.h"

#include "game_flow/PrefKeys.h"
#include "physics/Collider.h"
#include "prefs/PlayerPrefs.h"

namespace tf {

void FoodScript::Reflect(TypeBuilder<FoodScript>& t) {
    TF_FIELD(t, Eat);
}
TF_REGISTER(FoodScript)

void FoodScript::Start() {
    Eat = GetComponent<Animation>();
}

void FoodScript::OnTriggerEnter(Collider& other) {
    if (!other.gameObject().CompareTag("Player") || !Eat) {
        return;
    }
    // With no quest saved yet the default 0 applies, so the clip plays then too.
    if (PlayerPrefs::GetInt(PrefKeys::CurrentQuest, 0) == 0) {
        Eat->Play("Kang|IdleB");
    }
}

}  // namespace tf
