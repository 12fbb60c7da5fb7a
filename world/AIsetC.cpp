#include "world/AIsetC.h"

namespace tf {

void AIsetC::Reflect(TypeBuilder<AIsetC>&) {}
TF_REGISTER(AIsetC)

}  // namespace tf
