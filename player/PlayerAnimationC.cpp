/*
 * Chooses one legacy clip a frame from the input axes and cross-fades the model to it. Clips are
 * reached through StateOf, which adds a missing one to the model's Animation, so speeds, layers
 * and fades have a state to work on. Start sets the speeds and the hurt layer; the two buttons
 * change the run speed and apply it again. The static isRunning is shared by all instances.
 */
#include "player/PlayerAnimationC.h"

#include "anim/Animation.h"
#include "input/Input.h"
#include "physics/CharacterController.h"
#include "player/AttackTriggerC.h"
#include "player/GlobalConditionC.h"

namespace tf {

void PlayerAnimationC::Reflect(TypeBuilder<PlayerAnimationC>& t) {
    TF_FIELD(t, runMaxAnimationSpeed);
    TF_FIELD(t, backMaxAnimationSpeed);
    TF_FIELD(t, sprintAnimationSpeed);
    TF_FIELD(t, player);
    TF_FIELD(t, mainModel);
    TF_FIELD(t, gamePlay);
    TF_FIELD(t, idle);
    TF_FIELD(t, run);
    TF_FIELD(t, right);
    TF_FIELD(t, left);
    TF_FIELD(t, back);
    TF_FIELD(t, jump);
    TF_FIELD(t, jumpUp);
    TF_FIELD(t, hurt);
    TF_FIELD(t, doubleJump);
    TF_FIELD(t, runBtn);
    TF_FIELD(t, walkBtn);
    t.Op("AnimationSpeedSet", &PlayerAnimationC::AnimationSpeedSet);
    t.Op("DoubleJumpAnimation", &PlayerAnimationC::DoubleJumpAnimation);
    t.Op("runBtnPressed", &PlayerAnimationC::runBtnPressed);
    t.Op("walkBtnPressed", &PlayerAnimationC::walkBtnPressed);
}
TF_REGISTER(PlayerAnimationC)

Animation* PlayerAnimationC::Clips() const {
    return mainModel ? mainModel->GetComponent<Animation>() : nullptr;
}

// Null means no clip or no Animation on the model; callers test for it before they use the clip's
// name.
AnimationState* PlayerAnimationC::StateOf(const Ref<AnimationClip>& clip) const {
    Animation* clips = Clips();
    if (!clip || !clips) {
        return nullptr;
    }
    if (!clips->GetState(clip->name)) {
        clips->AddClip(clip, clip->name);
    }
    return clips->GetState(clip->name);
}

void PlayerAnimationC::Start() {
    AttackTriggerC::AnnounceAnimationDriver(*this, player, mainModel, false);
    AnimationSpeedSet();
    gamePlay = dynamic_cast<Behaviour*>(gameObject().GetComponent("GamePlay"));
    // Layer 5 puts the hurt clip above the double jump on layer 2 and the swim clips, whose layer
    // is not changed here.
    if (AnimationState* state = StateOf(hurt)) {
        state->layer = kHurtLayer;
    }
}

// The speed in use is the one in each clip's state, so a changed field has no effect until this
// runs again.
void PlayerAnimationC::AnimationSpeedSet() {
    for (const auto* clip : {&run, &right, &left}) {
        if (AnimationState* state = StateOf(*clip)) {
            state->speed = runMaxAnimationSpeed;
        }
    }
    if (AnimationState* state = StateOf(back)) {
        state->speed = backMaxAnimationSpeed;
    }
}

void PlayerAnimationC::Update() {
    if (Time::timeScale == 0) {
        return;
    }
    Animation* clips = Clips();
    if (!clips) {
        return;
    }
    // Tested before the ground check, so a frozen character goes to idle in mid-water too.
    if (GlobalConditionC::freezeAll || GlobalConditionC::freezePlayer) {
        if (StateOf(idle)) {
            clips->CrossFade(idle->name);
        }
        return;
    }
    auto* controller = player ? player->GetComponent<CharacterController>() : nullptr;
    // Off the ground no new fade starts and the last clip carries on.
    if (!controller || !controller->isGrounded()) {
        return;
    }
    const float horizontal = Input::GetAxis("Horizontal");
    const float vertical = Input::GetAxis("Vertical");
    const Ref<AnimationClip>* chosen = &idle;
    // Sideways input wins over forward: horizontal 0.5 with vertical 1 picks right, not run.
    // Values within 0.1 of zero count as no input.
    if (horizontal > 0.1f) {
        chosen = &right;
    } else if (horizontal < -0.1f) {
        chosen = &left;
    } else if (vertical > 0.1f) {
        chosen = &run;
    } else if (vertical < -0.1f) {
        chosen = &back;
    }
    if (StateOf(*chosen)) {
        clips->CrossFade((*chosen)->name, 0.2f);
    }
}

// Replaces the run speed set in the scene, then swaps the buttons so that the walk button is the
// one on offer.
void PlayerAnimationC::runBtnPressed() {
    runMaxAnimationSpeed = 2.5f;
    isRunning = true;
    Show(runBtn, false);
    Show(walkBtn, true);
    AnimationSpeedSet();
}

void PlayerAnimationC::walkBtnPressed() {
    runMaxAnimationSpeed = 1.5f;
    isRunning = false;
    Show(runBtn, true);
    Show(walkBtn, false);
    AnimationSpeedSet();
}

void PlayerAnimationC::DoubleJumpAnimation() {
    if (AnimationState* state = StateOf(doubleJump)) {
        state->layer = kDoubleJumpLayer;
        // Clips() cannot be null here, since StateOf has just found a state on it.
        Clips()->Play(doubleJump->name);
    }
}

}  // namespace tf

TF_ENGINE_STATIC(tf::PlayerAnimationC::isRunning)
