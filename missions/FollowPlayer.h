#pragma once

#include "anim/AnimationClip.h"
#include "anim/Animator.h"
#include "audio/AudioClip.h"
#include "core/Core.h"

namespace tf {

enum class AIStatef { Pausing = 1, Idle = 2, FollowMaster = 3 };

// Makes a rescued creature or a pet follow its master. Enabling it is what
// frees a rescued creature; its following rules belong to the companions.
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
    Ref<AudioClip> hurtVoice;
};

}  // namespace tf
