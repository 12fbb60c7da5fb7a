/*
 * Registers the follow settings, animation clips and current state by field name. The component
 * overrides no engine callbacks, so it holds data and does no moving itself.
 */
#include "missions/FollowPlayer.h"

namespace tf {

void FollowPlayer::Reflect(TypeBuilder<FollowPlayer>& t) {
    TF_FIELD(t, master);
    TF_FIELD(t, mainModel);
    TF_FIELD(t, useMecanim);
    TF_FIELD(t, animator);
    TF_FIELD(t, detectRange);
    TF_FIELD(t, startFollowDistance);
    TF_FIELD(t, masterDistance);
    TF_FIELD(t, speed);
    TF_FIELD(t, movingAnimation);
    TF_FIELD(t, idleAnimation);
    TF_FIELD(t, hurtAnimation);
    TF_FIELD(t, freeze);
    TF_FIELD(t, followState);
    TF_FIELD(t, hurtVoice);
}
TF_REGISTER(FollowPlayer)

}  // namespace tf
