#pragma once

#include "player/StatusReactions.h"
#include "world/ChaseAiBase.h"

namespace tf {

// The land-bound chase AI: the same brain as AiSwimC under its own name, so
// the rules that look this one up by name reach only the creatures that
// carry it. Unlike the swimming one, it stops when its creature dies.
class AIsetC : public ChaseAiBase, public StatusReactions {
public:
    TF_COMPONENT(AIsetC, ChaseAiBase)

    // Dead: the AI stops and its health bar goes, with the bar's sound.
    void OnStatusDeath() override;
};

}  // namespace tf
