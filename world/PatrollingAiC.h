#pragma once

#include "anim/AnimationClip.h"
#include "anim/Animator.h"
#include "core/Core.h"
#include "player/StatusReactions.h"
#include "world/ChaseAiBase.h"

namespace tf {

// Makes a creature wander while its chase AI is idle (rest, turn to a
// random heading, swim a leg, rest again), and run on new headings without
// rests while the chase AI of a timid creature sets Run. It moves through the
// creature's character controller and turns away from what it bumps into.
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

    void Start() override;
    void Update() override;
    void OnControllerColliderHit(ControllerColliderHit& hit) override;

    // Dead: it stops wandering.
    void OnStatusDeath() override { SetEnabled(false); }
    // Iced: no flight, and it rests instead of moving on.
    void OnStatusIced() override;

private:
    void Turn();
    void ShowIdle();
    void Rest();
    // A random heading (0 up to maxHeading degrees) with the pitch rule.
    void NewHeading(int maxHeading);
    // A fleeing turn points away from the player; false when there is none.
    bool FleeHeading();
    // Swimmers at the surface never tilt.
    bool KeepsPitch() const;
    Animation* Legacy() const;

    Ref<CharacterController> controller_;
    Ref<Animation> legacy_;
};

}  // namespace tf
