#include "world/PatrollingAiC.h"

namespace tf {

void PatrollingAiC::Reflect(TypeBuilder<PatrollingAiC>& t) {
    t.Field("walkSpeed", &PatrollingAiC::walkSpeed);
    t.Field("runSpeed", &PatrollingAiC::runSpeed);
    t.Field("speed", &PatrollingAiC::speed);
    t.Field("ai", &PatrollingAiC::ai);
    t.Field("state", &PatrollingAiC::state);
    t.Field("movingAnimation", &PatrollingAiC::movingAnimation);
    t.Field("walkAnimation", &PatrollingAiC::walkAnimation);
    t.Field("idleAnimation", &PatrollingAiC::idleAnimation);
    t.Field("mainModel", &PatrollingAiC::mainModel);
    t.Field("idleDuration", &PatrollingAiC::idleDuration);
    t.Field("moveDuration", &PatrollingAiC::moveDuration);
    t.Field("Duration", &PatrollingAiC::Duration);
    t.Field("useMecanim", &PatrollingAiC::useMecanim);
    t.Field("animator", &PatrollingAiC::animator);
    t.Field("Run", &PatrollingAiC::Run);
    t.Field("wait", &PatrollingAiC::wait);
    t.Field("Target", &PatrollingAiC::Target);
    t.Field("Player", &PatrollingAiC::Player);
    t.Field("i", &PatrollingAiC::i);
}
TF_REGISTER(PatrollingAiC)

}  // namespace tf
