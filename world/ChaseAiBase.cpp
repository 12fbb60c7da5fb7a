#include "world/ChaseAiBase.h"

namespace tf {

void ChaseAiBase::Reflect(TypeBuilder<ChaseAiBase>& t) {
    TF_FIELD(t, Agressive);
    TF_FIELD(t, mainModel);
    TF_FIELD(t, followTarget);
    TF_FIELD(t, approachDistance);
    TF_FIELD(t, detectRange);
    TF_FIELD(t, lostSight);
    TF_FIELD(t, speed);
    TF_FIELD(t, FleeAwayDistance);
    TF_FIELD(t, useMecanim);
    TF_FIELD(t, animator);
    TF_FIELD(t, movingAnimation);
    TF_FIELD(t, walkAnimation);
    TF_FIELD(t, idleAnimation);
    TF_FIELD(t, attackAnimation);
    TF_FIELD(t, hurtAnimation);
    TF_FIELD(t, flinch);
    TF_FIELD(t, stability);
    TF_FIELD(t, freeze);
    TF_FIELD(t, bulletPrefab);
    TF_FIELD(t, attackPoint);
    TF_FIELD(t, CastEffect);
    TF_FIELD(t, attackCast);
    TF_FIELD(t, attackDelay);
    TF_FIELD(t, followState);
    TF_FIELD(t, distance);
    TF_FIELD(t, atk);
    TF_FIELD(t, matk);
    TF_FIELD(t, knock);
    TF_FIELD(t, cancelAttack);
    TF_FIELD(t, attacking);
    TF_FIELD(t, castSkill);
    TF_FIELD(t, gos);
    TF_FIELD(t, attackVoice);
    TF_FIELD(t, hurtVoice);
    TF_FIELD(t, aimAtTarget);
    TF_FIELD(t, aimUpward);
    TF_FIELD(t, HealthCanvas);
    TF_FIELD(t, distance1);
}
TF_REGISTER(ChaseAiBase)

}  // namespace tf
