#pragma once

#include "anim/AnimationClip.h"
#include "core/Core.h"

namespace tf {

// Drives a playable character's legacy clips: turning, swimming and backing
// off clips while it touches ground, idle while frozen, and the run/walk
// toggle buttons.
class PlayerAnimationC : public Behaviour {
public:
    TF_COMPONENT(PlayerAnimationC, Behaviour)

    float runMaxAnimationSpeed = 1;
    float backMaxAnimationSpeed = 1;
    float sprintAnimationSpeed = 1.5f;  // kept for scenes that carry it
    Ref<GameObject> player;
    Ref<GameObject> mainModel;
    Ref<Behaviour> gamePlay;
    Ref<AnimationClip> idle;
    Ref<AnimationClip> run;
    Ref<AnimationClip> right;
    Ref<AnimationClip> left;
    Ref<AnimationClip> back;
    Ref<AnimationClip> jump;
    Ref<AnimationClip> jumpUp;
    Ref<AnimationClip> hurt;
    Ref<AnimationClip> doubleJump;
    static inline bool isRunning = false;
    Ref<GameObject> runBtn;
    Ref<GameObject> walkBtn;

    static constexpr int kHurtLayer = 5;
    static constexpr int kDoubleJumpLayer = 2;

    // The swim clips play at the run and back-off speeds.
    void AnimationSpeedSet();
    void DoubleJumpAnimation();
    void runBtnPressed();
    void walkBtnPressed();

    void Start() override;
    void Update() override;

private:
    class Animation* Clips() const;
    // The clip's state on the model, added from the clip when missing.
    class AnimationState* StateOf(const Ref<AnimationClip>& clip) const;
};

}  // namespace tf
