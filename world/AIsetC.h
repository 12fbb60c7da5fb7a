#pragma once

#include "player/StatusReactions.h"
#include "world/ChaseAiBase.h"

namespace tf {

// The land-bound chase AI: the same brain as AiSwimC under its own name.
// Built so far: the recoil a creature makes when it is hit.
class AIsetC : public ChaseAiBase, public StatusReactions {
public:
    TF_COMPONENT(AIsetC, ChaseAiBase)

    // How long a hit creature holds still, and how long it stays out of its
    // flight before running on.
    static constexpr float kFlinchTime = 0.2f;
    static constexpr float kFlightPause = 1.5f;

    // Recoils from a hit: breaks off the attack or skill in progress, faces
    // its target and chases it again. The hit's direction does not matter to
    // it (a recoiling creature holds its place). Stable creatures ignore hits.
    void Flinch(Vector3 dir);

    // Dead: the AI stops and its health bar goes, with the bar's sound.
    void OnStatusDeath() override;

    // Holds the creature for the recoil and pauses its flight meanwhile.
    Coroutine KnockBack();
};

}  // namespace tf
