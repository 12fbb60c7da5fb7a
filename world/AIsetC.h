#pragma once

#include "world/ChaseAiBase.h"

namespace tf {

// The land-bound chase AI: the same brain as AiSwimC under its own name.
class AIsetC : public ChaseAiBase {
public:
    TF_COMPONENT(AIsetC, ChaseAiBase)
};

}  // namespace tf
