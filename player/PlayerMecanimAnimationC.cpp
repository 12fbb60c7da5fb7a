/*
 * Passes attack and input state to an Animator through parameter and state names. Update copies
 * the attacker's casting and flinch flags each frame and listens to R and Jump only when neither
 * flag nor a global freeze is set. The other methods find the Animator through Driven, so they can
 * work before Start has run. PlayerInputControllerC reads the static isRunning to pick its speed.
 */
#include "player/PlayerMecanimAnimationC.h"

#include "input/Input.h"
#include "player/AttackTriggerC.h"
#include "player/GlobalConditionC.h"

namespace tf {

void PlayerMecanimAnimationC::Reflect(TypeBuilder<PlayerMecanimAnimationC>& t) {
    TF_FIELD(t, player);
    TF_FIELD(t, mainModel);
    TF_FIELD(t, animator);
    TF_FIELD(t, controller);
    TF_FIELD(t, moveHorizontalState);
    TF_FIELD(t, moveVerticalState);
    TF_FIELD(t, jumpState);
    TF_FIELD(t, hurtState);
    TF_FIELD(t, attacking);
    TF_FIELD(t, flinch);
    t.Op("PlayAnim", &PlayerMecanimAnimationC::PlayAnim);
    t.Op("AttackAnimation", &PlayerMecanimAnimationC::AttackAnimation);
    t.Op("SetWeaponType", &PlayerMecanimAnimationC::SetWeaponType);
    t.Op("RunOrWalk", &PlayerMecanimAnimationC::RunOrWalk);
}
TF_REGISTER(PlayerMecanimAnimationC)

Animator* PlayerMecanimAnimationC::Driven() const {
    if (animator) {
        return animator.Get();
    }
    // Without a model the search starts at this object. It is repeated on each call for as long as
    // animator is empty.
    const GameObject* model = mainModel ? mainModel.Get() : &gameObject();
    return model->GetComponentInChildren<Animator>();
}

void PlayerMecanimAnimationC::Start() {
    AttackTriggerC::AnnounceAnimationDriver(*this, player, mainModel, true);
    if (!animator) {
        animator = mainModel->GetComponentInChildren<Animator>();
    }
    controller = player->GetComponent<CharacterController>();
    // A static outlives the scene and is shared by all instances, so each start goes back to
    // walking.
    isRunning = false;
}

void PlayerMecanimAnimationC::Update() {
    auto* attacker = GetComponent<AttackTriggerC>();
    attacking = attacker && attacker->isCasting;
    flinch = attacker && attacker->flinch;
    Animator* driven = Driven();
    if (driven) {
        // Must come before the return below, which a flinch itself triggers; otherwise the
        // animator would not hear of the flinch.
        driven->SetBool(hurtState, flinch);
    }
    if (attacking || flinch || GlobalConditionC::freezeAll || GlobalConditionC::freezePlayer) {
        return;
    }
    if (Input::GetKeyDown(KeyCode::R)) {
        RunOrWalk();
    }
    if (driven && Input::GetAxis("Jump") != 0) {
        driven->Play(jumpState);
    }
}

void PlayerMecanimAnimationC::RunOrWalk() {
    // Flips even without an Animator, so the swim speed still changes.
    isRunning = !isRunning;
    if (Animator* driven = Driven()) {
        driven->SetBool("isRunning", isRunning);
    }
}

void PlayerMecanimAnimationC::SetWeaponType(int val, const std::string& idle) {
    if (Animator* driven = Driven()) {
        driven->SetInteger("weaponType", val);
        driven->Play(idle);
    }
}

void PlayerMecanimAnimationC::PlayAnim(const std::string& anim) {
    if (Animator* driven = Driven()) {
        driven->Play(anim);
    }
}

void PlayerMecanimAnimationC::AttackAnimation(const std::string& anim) {
    Animator* driven = Driven();
    if (!driven) {
        return;
    }
    // jumpState names both a state and a bool parameter; clearing the bool keeps it from calling
    // for the jump during the attack.
    driven->SetBool(jumpState, false);
    driven->Play(anim);
}

}  // namespace tf

TF_ENGINE_STATIC(tf::PlayerMecanimAnimationC::isRunning)
