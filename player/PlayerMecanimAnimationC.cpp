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
}
TF_REGISTER(PlayerMecanimAnimationC)

void PlayerMecanimAnimationC::PlayAnim(const std::string& anim) {
    if (animator) {
        animator->Play(anim);
    }
}

}  // namespace tf
