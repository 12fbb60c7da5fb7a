#pragma once

#include "world/ChaseAiBase.h"

namespace tf {

// The land-bound chase AI: the same brain as AiSwimC under its own name, so
// the rules that look this one up by name reach only the creatures that
// carry it.
class AIsetC : public ChaseAiBase {
public:
    TF_COMPONENT(AIsetC, ChaseAiBase)
};

}  // namespace tf
