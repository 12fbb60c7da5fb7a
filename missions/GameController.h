#pragma once

#include "core/Core.h"

namespace tf {

class AttackTriggerC;
class GamePlay;
class PlayerMecanimAnimationC;

// The scene's holder of references to the player's components, filled when
// it first runs from the objects tagged "Player" and "Master".
class GameController : public Behaviour {
public:
    TF_COMPONENT(GameController, Behaviour)

    Ref<GameObject> Player;
    Ref<Transform> Master;
    Ref<GamePlay> gamePlay;
    Ref<Behaviour> enemyHealth;  // the enemy health display on the player
    Ref<PlayerMecanimAnimationC> playerAnim;
    Ref<AttackTriggerC> Attack;

    void Start() override;
    // Kept for the buttons that call it; the references are filled on start.
    void AssignOjects() {}
};

}  // namespace tf
