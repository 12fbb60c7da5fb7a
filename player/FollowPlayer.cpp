/*
 * A small state machine run from Update: Idle waits until the master is far enough away, and
 * FollowMaster steps forward and turns to the master until it is close. Move switches the
 * animation, through the animator's parameter or through legacy clips. Nothing here sets Pausing;
 * it can only come in through the public followState, and Update leads it back to following.
 */
#include "player/FollowPlayer.h"

#include "anim/Animation.h"
#include "physics/CharacterController.h"
#include "player/GlobalConditionC.h"

namespace tf {

void FollowPlayer::Reflect(TypeBuilder<FollowPlayer>& t) {
    TF_FIELD(t, master);
    TF_FIELD(t, mainModel);
    TF_FIELD(t, useMecanim);
    TF_FIELD(t, animator);
    TF_FIELD(t, detectRange);
    TF_FIELD(t, startFollowDistance);
    TF_FIELD(t, masterDistance);
    TF_FIELD(t, speed);
    TF_FIELD(t, movingAnimation);
    TF_FIELD(t, idleAnimation);
    TF_FIELD(t, hurtAnimation);
    TF_FIELD(t, freeze);
    TF_FIELD(t, followState);
    TF_FIELD(t, hurtVoice);
}
TF_REGISTER(FollowPlayer)

void FollowPlayer::Start() {
    gameObject().SetTag("Friend");
    if (!mainModel) {
        mainModel = &gameObject();
    }
    if (!master) {
        Log::Info("Please Assign It's Master first");
    }
    // Overrides whatever state the scene stored, so following begins with a distance check.
    followState = AIStatef::Idle;
    if (useMecanim && !animator) {
        animator = mainModel->GetComponentInChildren<Animator>();
    }
    if (useMecanim && animator) {
        animator->SetBool("run", false);
        // With an animator in use the legacy clips are not set up at all.
        return;
    }
    if (auto* clips = mainModel->GetComponent<Animation>()) {
        if (idleAnimation) {
            clips->Play(idleAnimation->name);
        }
        if (hurtAnimation) {
            // The layer is set on the clip's state, which exists only once the clip has been
            // added.
            if (!clips->GetState(hurtAnimation->name)) {
                clips->AddClip(hurtAnimation, hurtAnimation->name);
            }
            // The raised layer lets the hurt clip play over clips on lower layers.
            clips->GetState(hurtAnimation->name)->layer = kHurtLayer;
        }
    }
}

// Called on state changes only, so the cross-fade is not restarted every frame.
void FollowPlayer::Move(bool moving) {
    if (useMecanim && animator) {
        animator->SetBool("run", moving);
        return;
    }
    const Ref<AnimationClip>& clip = moving ? movingAnimation : idleAnimation;
    auto* clips = mainModel ? mainModel->GetComponent<Animation>() : nullptr;
    if (clip && clips) {
        // CrossFade finds clips by name on the component, so a clip it does not hold yet is added
        // first.
        if (!clips->GetState(clip->name)) {
            clips->AddClip(clip, clip->name);
        }
        clips->CrossFade(clip->name);
    }
}

// Distance with the height difference taken out. It reads master unchecked; Update returns early
// when there is none.
float FollowPlayer::HorizontalDistance() const {
    Vector3 level = master->position();
    level.y = transform().position().y;
    return Vec3::Distance(level, transform().position());
}

void FollowPlayer::Update() {
    // A freeze holds the state as well as the body, so following resumes where it stopped. The
    // animation is left as it was.
    if (!master || freeze || GlobalConditionC::freezeAll) {
        return;
    }
    const float d = Vec3::Distance(master->position(), transform().position());
    switch (followState) {
        case AIStatef::FollowMaster:
            // masterDistance must stay below startFollowDistance. The gap, 1 to 2 by default,
            // keeps a follower at the border from switching between the states on every update.
            if (d <= masterDistance) {
                followState = AIStatef::Idle;
                Move(false);
                return;
            }
            if (auto* body = GetComponent<CharacterController>()) {
                // The step uses the facing left by the last turn, because LookAt comes after it:
                // the first step after a rest goes the way the body already faced.
                body->Move(transform().forward() * speed * Time::deltaTime);
            } else {
                // The forward vector is already in world space; a local translation would apply
                // the rotation twice.
                transform().Translate(transform().forward() * speed * Time::deltaTime,
                                      Space::World);
            }
            transform().LookAt(master->position());
            return;
        case AIStatef::Idle:
            if (d >= startFollowDistance || HorizontalDistance() >= startFollowDistance) {
                followState = AIStatef::FollowMaster;
                if (d >= startFollowDistance) {
                    Move(true);
                }
            }
            return;
        case AIStatef::Pausing:
            if (d >= startFollowDistance) {
                followState = AIStatef::FollowMaster;
                Move(true);
                return;
            }
            Log::Info("Pause");
            // Reached only below startFollowDistance, so with the default range of 50 the state
            // lasts a single update. Only the state changes here, not the animation.
            if (HorizontalDistance() <= detectRange) {
                followState = AIStatef::FollowMaster;
            }
            return;
    }
}

}  // namespace tf
