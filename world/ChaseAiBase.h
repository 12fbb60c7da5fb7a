#pragma once

#include <string_view>
#include <vector>

#include "anim/AnimationClip.h"
#include "anim/Animator.h"
#include "audio/AudioClip.h"
#include "core/Core.h"
#include "ui/Canvas.h"

namespace tf {

// States of the chase AI.
enum class AIState : int { Moving = 0, Pausing = 1, Idle = 2, Patrol = 3 };
TF_ENUM_NAMES(AIState, "Moving", "Pausing", "Idle", "Patrol")

// The fields shared by the two chase AIs, the swimming AiSwimC and the
// land-bound AIsetC: both are the same creature brain under two names, so
// the rules that look one of them up by name reach only the creatures that
// carry that one.
class ChaseAiBase : public Behaviour {
public:
    TF_COMPONENT(ChaseAiBase, Behaviour)

    bool Agressive = false;
    Ref<GameObject> mainModel;
    Ref<Transform> followTarget;
    float approachDistance = 2;
    float detectRange = 15;
    float lostSight = 100;
    float speed = 4;
    float FleeAwayDistance = 20;
    bool useMecanim = false;
    Ref<Animator> animator;
    Ref<AnimationClip> movingAnimation;
    Ref<AnimationClip> walkAnimation;
    Ref<AnimationClip> idleAnimation;
    std::vector<Ref<AnimationClip>> attackAnimation;
    Ref<AnimationClip> hurtAnimation;
    bool flinch = false;
    bool stability = false;
    bool freeze = false;
    Ref<GameObject> bulletPrefab;
    Ref<Transform> attackPoint;
    Ref<Transform> CastEffect;
    float attackCast = 0.3f;
    float attackDelay = 0.5f;
    AIState followState = AIState::Idle;
    float distance = 0;
    int atk = 0;
    int matk = 0;
    Vector3 knock{0, 0, 0};
    bool cancelAttack = false;
    bool attacking = false;
    bool castSkill = false;
    Ref<GameObject> gos;
    Ref<AudioClip> attackVoice;
    Ref<AudioClip> hurtVoice;
    bool aimAtTarget = true;
    float aimUpward = 0.8f;
    Ref<Canvas> HealthCanvas;
    float distance1 = 0;

protected:
    ChaseAiBase() = default;
};

}  // namespace tf
