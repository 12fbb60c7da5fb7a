#pragma once

#include "world/ChaseAiBase.h"

namespace tf {

// The swimming chase AI of hostile and timid sea creatures.
class AiSwimC : public ChaseAiBase {
public:
    TF_COMPONENT(AiSwimC, ChaseAiBase)
};

}  // namespace tf
