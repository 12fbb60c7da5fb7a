/*
 * Gathers references once, on Start: it finds the objects tagged "Player" and "Master", then reads
 * the player's components off the first. Without a tagged player, the component references keep
 * the values they had.
 */
#include "missions/GameController.h"

#include "missions/GamePlay.h"
#include "player/AttackTriggerC.h"
#include "player/PlayerMecanimAnimationC.h"

namespace tf {

namespace {

// The enemy health display is found by its registered name.
Behaviour* FindBehaviour(GameObject& go, std::string_view typeName) {
    // The lookup by name needs no header for the type; the cast gives null when the component is
    // absent or is no Behaviour.
    return dynamic_cast<Behaviour*>(go.GetComponent(typeName));
}

}  // namespace

void GameController::Start() {
    Player = GameObject::FindWithTag("Player");
    GameObject* master = GameObject::FindWithTag("Master");
    // Settled before the player check, so Master is filled even in a scene without a player.
    Master = master ? &master->transform() : nullptr;
    if (!Player) {
        return;
    }
    gamePlay = Player->GetComponent<GamePlay>();
    enemyHealth = FindBehaviour(*Player, "ShowEnemyHealthC");
    playerAnim = Player->GetComponent<PlayerMecanimAnimationC>();
    Attack = Player->GetComponent<AttackTriggerC>();
}

void GameController::Reflect(TypeBuilder<GameController>& t) {
    TF_FIELD(t, Player);
    TF_FIELD(t, Master);
    TF_FIELD(t, gamePlay);
    TF_FIELD(t, enemyHealth);
    TF_FIELD(t, playerAnim);
    TF_FIELD(t, Attack);
    t.Op("AssignOjects", &GameController::AssignOjects);
}
TF_REGISTER(GameController)

}  // namespace tf
