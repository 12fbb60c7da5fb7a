#include "missions/FollowPlayer.h"

namespace tf {

void FollowPlayer::Reflect(TypeBuilder<FollowPlayer>& t) {
    t.Field("master", &FollowPlayer::master);
    t.Field("mainModel", &FollowPlayer::mainModel);
    t.Field("useMecanim", &FollowPlayer::useMecanim);
    t.Field("animator", &FollowPlayer::animator);
    t.Field("detectRange", &FollowPlayer::detectRange);
    t.Field("startFollowDistance", &FollowPlayer::startFollowDistance);
    t.Field("masterDistance", &FollowPlayer::masterDistance);
    t.Field("speed", &FollowPlayer::speed);
    t.Field("movingAnimation", &FollowPlayer::movingAnimation);
    t.Field("idleAnimation", &FollowPlayer::idleAnimation);
    t.Field("hurtAnimation", &FollowPlayer::hurtAnimation);
    t.Field("freeze", &FollowPlayer::freeze);
    t.Field("followState", &FollowPlayer::followState);
    t.Field("hurtVoice", &FollowPlayer::hurtVoice);
}
TF_REGISTER(FollowPlayer)

}  // namespace tf
