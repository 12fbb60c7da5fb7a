#include "player/PlayerMecanimAnimationC.h"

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
}
TF_REGISTER(PlayerMecanimAnimationC)

Animator* PlayerMecanimAnimationC::Driven() const {
    if (animator) {
        return animator.Get();
    }
    const GameObject* model = mainModel ? mainModel.Get() : &gameObject();
    return model->GetComponentInChildren<Animator>();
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
    driven->SetBool(jumpState, false);
    driven->Play(anim);
}

}  // namespace tf

TF_ENGINE_STATIC(tf::PlayerMecanimAnimationC::isRunning)
