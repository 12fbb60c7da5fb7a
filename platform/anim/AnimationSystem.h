#pragma once

#include <vector>

#include "core/Engine.h"
#include "core/Object.h"

namespace tf {

class Animation;
class Animator;

// Advances every enabled clip player and state machine once a frame, after
// Update, sequences and delayed calls: clip players and state machines in
// Normal mode by the game's frame time, state machines in UnscaledTime mode
// by the real frame time. Components join while enabled.
class AnimationSystem : public EngineSystem {
public:
    void Add(Animation& a);
    void Remove(Animation& a);
    void Add(Animator& a);
    void Remove(Animator& a);
    size_t PlayerCount() const;
    size_t MachineCount() const;

    void Animate() override;

private:
    std::vector<Ref<Animation>> players_;
    std::vector<Ref<Animator>> machines_;
    bool dirty_ = false;
};

}  // namespace tf
