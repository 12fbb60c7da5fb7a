/*
 * Moves a creature in legs and rests timed by wait, and stands aside while the chase AI is not
 * idle. Start copies the model and clips from that AI; Update then runs the cycle, with Turn
 * starting a leg and Rest ending it. Setting Run turns the cycle into flight: a Turn comes at once
 * and legs head away from the player, or at random when no such direction can be found.
 */
#include "world/PatrollingAiC.h"

#include <cmath>
#include <string>

#include "anim/Animation.h"
#include "physics/CharacterController.h"
#include "physics/Collision.h"
#include "player/GlobalConditionC.h"
#include "world/WanderTurn.h"

namespace tf {

void PatrollingAiC::Reflect(TypeBuilder<PatrollingAiC>& t) {
    TF_FIELD(t, walkSpeed);
    TF_FIELD(t, runSpeed);
    TF_FIELD(t, speed);
    TF_FIELD(t, ai);
    TF_FIELD(t, state);
    TF_FIELD(t, movingAnimation);
    TF_FIELD(t, walkAnimation);
    TF_FIELD(t, idleAnimation);
    TF_FIELD(t, mainModel);
    TF_FIELD(t, idleDuration);
    TF_FIELD(t, moveDuration);
    TF_FIELD(t, Duration);
    TF_FIELD(t, useMecanim);
    TF_FIELD(t, animator);
    TF_FIELD(t, Run);
    TF_FIELD(t, wait);
    TF_FIELD(t, Target);
    TF_FIELD(t, Player);
    TF_FIELD(t, i);
}
TF_REGISTER(PatrollingAiC)

void PatrollingAiC::OnStatusIced() {
    // With moveDuration at 0, a new leg ends in the same Update that starts it, before its first
    // step. The creature turns but gets nowhere until moveDuration is raised again.
    Run = false;
    idleDuration = 2;
    moveDuration = 0;
}

}  // namespace tf

namespace tf {

namespace {

constexpr float kFade = 0.2f;
constexpr int kFleeSpread = 40;  // degrees either side of straight away from the player

}  // namespace

void PatrollingAiC::Start() {
    if (!ai) {
        ai = GetComponent<ChaseAiBase>();
    }
    if (const ChaseAiBase* brain = ai.Get()) {
        // The AI's model and clips replace those set here, while an animator already set is kept.
        // The model must be settled before the animator and clip player lookups below, which
        // search it.
        mainModel = brain->mainModel ? brain->mainModel : Ref<GameObject>(&gameObject());
        useMecanim = brain->useMecanim;
        movingAnimation = brain->movingAnimation;
        idleAnimation = brain->idleAnimation;
        walkAnimation = brain->walkAnimation;
        if (useMecanim && !animator) {
            animator = brain->animator;
        }
    }
    if (!mainModel) {
        mainModel = &gameObject();
    }
    if (useMecanim && !animator) {
        animator = mainModel->GetComponent<Animator>();
    }
    legacy_ = mainModel->GetComponent<Animation>();
    controller_ = GetComponent<CharacterController>();
    if (!Player) {
        Player = GameObject::FindWithTag("Player");
    }
}

void PatrollingAiC::Update() {
    // i gives each flight one immediate turn, even in the middle of a rest. Turn, given a
    // movingAnimation, sets it back to 0 once Run is off, ready for the next flight.
    if (Run && i == 0) {
        Turn();
        i = 1;
    }
    if (GlobalConditionC::freezeAll) {
        // Holds wait at 0 during the freeze, so a full idleDuration passes before the next leg.
        Rest();
        return;
    }
    if (const ChaseAiBase* brain = ai.Get(); brain && brain->followState != AIState::Idle) {
        // Leaves wait and state untouched, so the interrupted leg or rest resumes where it
        // stopped.
        return;  // the chase AI is busy with a target
    }
    if (state == 1) {
        if (CharacterController* controller = controller_.Get()) {
            controller->Move(transform().forward() * speed * Time::deltaTime);
        }
    }
    if (wait >= idleDuration && state == 0) {
        Turn();
    }
    if (wait >= moveDuration && state == 1) {
        Rest();
    }
    wait += Time::deltaTime;
}

void PatrollingAiC::OnControllerColliderHit(ControllerColliderHit& hit) {
    const Collider* other = hit.collider.Get();
    if (!other) {
        return;
    }
    const std::string& name = other->gameObject().name;
    if (name == "Terrain" || name.find("Root") != std::string::npos) {
        return;  // the sea floor and the creature's own bones
    }
    // Only the heading changes; the current leg's clock keeps running.
    NewHeading(180);
}

void PatrollingAiC::Turn() {
    // FleeHeading applies the turn itself and returns false when it could not, which leaves a
    // random heading.
    if (!Run || !FleeHeading()) {
        NewHeading(360);
    }
    if (movingAnimation) {
        if (Run) {
            speed = runSpeed;
            // With no rest to wait out, the Update after Rest calls Turn again, so a flight takes
            // fresh aim at each new leg.
            idleDuration = 0;
        } else {
            speed = walkSpeed;
            idleDuration = Duration;
            i = 0;
        }
        if (useMecanim) {
            if (animator) {
                animator->SetBool("run", Run);
                animator->SetBool("walk", !Run);
            }
        } else if (Animation* clips = Legacy()) {
            const Ref<AnimationClip>& clip = Run ? movingAnimation : walkAnimation;
            if (clip) {
                clips->CrossFade(clip->name, kFade);
            }
        }
    }
    wait = 0;
    state = 1;
}

void PatrollingAiC::NewHeading(int maxHeading) {
    TurnWanderer(transform(), static_cast<float>(Random::Range(0, maxHeading)), KeepsPitch());
}

bool PatrollingAiC::FleeHeading() {
    const GameObject* threat = Player ? Player.Get() : GameObject::FindWithTag("Player");
    if (!threat) {
        return false;
    }
    const Vector3 away = transform().position() - threat->transform().position();
    // Within 0.001 units of the player horizontally there is no usable direction.
    if (away.x * away.x + away.z * away.z < 1e-6f) {
        return false;
    }
    // Darting away from the player, a little to one side or the other.
    const float awayHeading = glm::degrees(std::atan2(away.x, away.z));
    // x comes first in atan2, so 0 points along +z and 90 along +x. A player 3 units toward -x
    // gives away = (3, 0, 0), an awayHeading of 90 and a heading between 50 and 130.
    const float heading =
        awayHeading + static_cast<float>(Random::Range(-kFleeSpread, kFleeSpread + 1));
    TurnWanderer(transform(), heading, KeepsPitch());
    return true;
}

void PatrollingAiC::ShowIdle() {
    if (useMecanim) {
        if (animator) {
            animator->SetBool("run", false);
            animator->SetBool("walk", false);
        }
    } else if (Animation* clips = Legacy(); clips && idleAnimation) {
        clips->CrossFade(idleAnimation->name, kFade);
    }
}

void PatrollingAiC::Rest() {
    ShowIdle();
    wait = 0;
    state = 0;
}

bool PatrollingAiC::KeepsPitch() const {
    // Depends on the object's name, so renaming a creature can change how it turns.
    return gameObject().name.find("Swimmer") != std::string::npos;
}

Animation* PatrollingAiC::Legacy() const {
    return legacy_.Get();
}

}  // namespace tf
