/*
 * Registers the swimming chase AI, which adds nothing to ChaseAiBase.
 */
#include "world/AiSwimC.h"

namespace tf {

void AiSwimC::Reflect(TypeBuilder<AiSwimC>&) {}
TF_REGISTER(AiSwimC)

}  // namespace tf
