#pragma once

#include "anim/AnimationClip.h"
#include "core/Core.h"

namespace tf {

// Makes a swimmer, prey fish, boat or jet ski wander on its own: it rests,
// turns to a random heading, swims a leg, rests again. It moves through its
// character controller, else its rigid body, and turns away from what it
// bumps into. Creatures the current mission wants eaten show a glow.
class MyPatrollingAIScript : public Behaviour {
public:
    TF_COMPONENT(MyPatrollingAIScript, Behaviour)

    bool isMecanim = false;  // animate through the object's own state machine ("walk")
    float speed = 4;
    int state = 0;  // 0 resting, 1 moving
    Ref<AnimationClip> movingAnimation;
    Ref<AnimationClip> idleAnimation;
    Ref<GameObject> mainModel;  // carries the legacy clip player; its own object when empty
    Ref<GameObject> GlowEffect;
    float idleDuration = 2;
    float moveDuration = 3;
    float wait = 0;  // seconds into the current rest or leg
    bool freeze = false;

    void Start() override;
    void Update() override;
    void OnCollisionEnter(Collision& collision) override;

private:
    void StopMoving();
    void Turn();
};

}  // namespace tf
