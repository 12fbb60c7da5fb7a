#pragma once

#include <string>

#include "anim/Animator.h"
#include "core/Core.h"
#include "physics/CharacterController.h"

namespace tf {

// Drives a playable character's animation state machine: attack swings,
// single states, weapon idles and the run toggle.
class PlayerMecanimAnimationC : public Behaviour {
public:
    TF_COMPONENT(PlayerMecanimAnimationC, Behaviour)

    Ref<GameObject> player;
    Ref<GameObject> mainModel;
    Ref<Animator> animator;
    Ref<CharacterController> controller;
    std::string moveHorizontalState = "horizontal";
    std::string moveVerticalState = "vertical";
    std::string jumpState = "jump";
    std::string hurtState = "hurt";
    bool attacking = false;
    bool flinch = false;
    static inline bool isRunning = false;

    // Plays the state of that name.
    void PlayAnim(const std::string& anim);
    // An attack swing or skill: leaves the jump and plays the attack's state.
    void AttackAnimation(const std::string& anim);
    // The weapon kind's idle: "weaponType" = val, then the idle state plays.
    void SetWeaponType(int val, const std::string& idle);
    // The run toggle (key R): flips isRunning, which the speed selector reads.
    void RunOrWalk();

    void Start() override;
    void Update() override;

private:
    // The state machine driven: the one set, else the model's.
    Animator* Driven() const;
};

}  // namespace tf
