#pragma once

#include "anim/AnimationClip.h"
#include "anim/Animator.h"
#include "core/Core.h"
#include "player/StatusReactions.h"
#include "world/ChaseAiBase.h"

namespace tf {

// Makes a creature wander while its chase AI is idle, and run when the
// chase AI of a timid creature sets Run.
class PatrollingAiC : public Behaviour, public StatusReactions {
public:
    TF_COMPONENT(PatrollingAiC, Behaviour)

    float walkSpeed = 1.5f;
    float runSpeed = 2.5f;
    float speed = 4;
    Ref<ChaseAiBase> ai;
    int state = 0;  // 0 resting, 1 moving
    Ref<AnimationClip> movingAnimation;
    Ref<AnimationClip> walkAnimation;
    Ref<AnimationClip> idleAnimation;
    Ref<GameObject> mainModel;
    float idleDuration = 2;
    float moveDuration = 3;
    float Duration = 0;
    bool useMecanim = false;
    Ref<Animator> animator;
    bool Run = false;
    float wait = 0;
    Ref<GameObject> Target;
    Ref<GameObject> Player;
    int i = 0;

    // Dead: it stops wandering.
    void OnStatusDeath() override { SetEnabled(false); }
    // Iced: no flight, and it rests instead of moving on.
    void OnStatusIced() override;
};

}  // namespace tf
