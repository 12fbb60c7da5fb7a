#include "world/ChaseAiBase.h"

namespace tf {

void ChaseAiBase::Reflect(TypeBuilder<ChaseAiBase>& t) {
    t.Field("Agressive", &ChaseAiBase::Agressive);
    t.Field("mainModel", &ChaseAiBase::mainModel);
    t.Field("followTarget", &ChaseAiBase::followTarget);
    t.Field("approachDistance", &ChaseAiBase::approachDistance);
    t.Field("detectRange", &ChaseAiBase::detectRange);
    t.Field("lostSight", &ChaseAiBase::lostSight);
    t.Field("speed", &ChaseAiBase::speed);
    t.Field("FleeAwayDistance", &ChaseAiBase::FleeAwayDistance);
    t.Field("useMecanim", &ChaseAiBase::useMecanim);
    t.Field("animator", &ChaseAiBase::animator);
    t.Field("movingAnimation", &ChaseAiBase::movingAnimation);
    t.Field("walkAnimation", &ChaseAiBase::walkAnimation);
    t.Field("idleAnimation", &ChaseAiBase::idleAnimation);
    t.Field("attackAnimation", &ChaseAiBase::attackAnimation);
    t.Field("hurtAnimation", &ChaseAiBase::hurtAnimation);
    t.Field("flinch", &ChaseAiBase::flinch);
    t.Field("stability", &ChaseAiBase::stability);
    t.Field("freeze", &ChaseAiBase::freeze);
    t.Field("bulletPrefab", &ChaseAiBase::bulletPrefab);
    t.Field("attackPoint", &ChaseAiBase::attackPoint);
    t.Field("CastEffect", &ChaseAiBase::CastEffect);
    t.Field("attackCast", &ChaseAiBase::attackCast);
    t.Field("attackDelay", &ChaseAiBase::attackDelay);
    t.Field("followState", &ChaseAiBase::followState);
    t.Field("distance", &ChaseAiBase::distance);
    t.Field("atk", &ChaseAiBase::atk);
    t.Field("matk", &ChaseAiBase::matk);
    t.Field("knock", &ChaseAiBase::knock);
    t.Field("cancelAttack", &ChaseAiBase::cancelAttack);
    t.Field("attacking", &ChaseAiBase::attacking);
    t.Field("castSkill", &ChaseAiBase::castSkill);
    t.Field("gos", &ChaseAiBase::gos);
    t.Field("attackVoice", &ChaseAiBase::attackVoice);
    t.Field("hurtVoice", &ChaseAiBase::hurtVoice);
    t.Field("aimAtTarget", &ChaseAiBase::aimAtTarget);
    t.Field("aimUpward", &ChaseAiBase::aimUpward);
    t.Field("HealthCanvas", &ChaseAiBase::HealthCanvas);
    t.Field("distance1", &ChaseAiBase::distance1);
}
TF_REGISTER(ChaseAiBase)

}  // namespace tf
