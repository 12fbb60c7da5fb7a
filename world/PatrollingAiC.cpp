#include "world/PatrollingAiC.h"

namespace tf {

void PatrollingAiC::Reflect(TypeBuilder<PatrollingAiC>& t) {
    TF_FIELD(t, walkSpeed);
    TF_FIELD(t, runSpeed);
    TF_FIELD(t, speed);
    TF_FIELD(t, ai);
    TF_FIELD(t, state);
    TF_FIELD(t, movingAnimation);
    TF_FIELD(t, walkAnimation);
    TF_FIELD(t, idleAnimation);
    TF_FIELD(t, mainModel);
    TF_FIELD(t, idleDuration);
    TF_FIELD(t, moveDuration);
    TF_FIELD(t, Duration);
    TF_FIELD(t, useMecanim);
    TF_FIELD(t, animator);
    TF_FIELD(t, Run);
    TF_FIELD(t, wait);
    TF_FIELD(t, Target);
    TF_FIELD(t, Player);
    TF_FIELD(t, i);
}
TF_REGISTER(PatrollingAiC)

void PatrollingAiC::OnStatusIced() {
    Run = false;
    idleDuration = 2;
    moveDuration = 0;
}

}  // namespace tf
