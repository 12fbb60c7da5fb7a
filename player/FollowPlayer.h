#pragma once

#include "anim/AnimationClip.h"
#include "anim/Animator.h"
#include "audio/AudioClip.h"
#include "core/Core.h"

namespace tf {

enum class AIStatef { Pausing = 1, Idle = 2, FollowMaster = 3 };

// Makes a rescued creature or a pet follow its master: it sets off once the
// master is startFollowDistance away, swims straight at it and stops within
// masterDistance. Enabling it is what frees a rescued creature.
class FollowPlayer : public Behaviour {
public:
    TF_COMPONENT(FollowPlayer, Behaviour)

    Ref<Transform> master;
    Ref<GameObject> mainModel;  // its own object when empty
    bool useMecanim = false;
    Ref<Animator> animator;
    float detectRange = 50;
    float startFollowDistance = 2;
    float masterDistance = 1;
    float speed = 3;  // units per second
    Ref<AnimationClip> movingAnimation;
    Ref<AnimationClip> idleAnimation;
    Ref<AnimationClip> hurtAnimation;
    bool freeze = false;
    AIStatef followState = AIStatef::Idle;
    Ref<AudioClip> hurtVoice;  // kept for scenes that carry it

    static constexpr int kHurtLayer = 10;

    void Start() override;
    void Update() override;

private:
    // The walk or the rest: the "run" parameter, or the moving or idle clip.
    void Move(bool moving);
    float HorizontalDistance() const;
};

}  // namespace tf
