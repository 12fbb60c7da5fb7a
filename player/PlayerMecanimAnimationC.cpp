#include "player/PlayerMecanimAnimationC.h"

namespace tf {

void PlayerMecanimAnimationC::Reflect(TypeBuilder<PlayerMecanimAnimationC>& t) {
    t.Field("player", &PlayerMecanimAnimationC::player);
    t.Field("mainModel", &PlayerMecanimAnimationC::mainModel);
    t.Field("animator", &PlayerMecanimAnimationC::animator);
    t.Field("controller", &PlayerMecanimAnimationC::controller);
    t.Field("moveHorizontalState", &PlayerMecanimAnimationC::moveHorizontalState);
    t.Field("moveVerticalState", &PlayerMecanimAnimationC::moveVerticalState);
    t.Field("jumpState", &PlayerMecanimAnimationC::jumpState);
    t.Field("hurtState", &PlayerMecanimAnimationC::hurtState);
    t.Field("attacking", &PlayerMecanimAnimationC::attacking);
    t.Field("flinch", &PlayerMecanimAnimationC::flinch);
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
