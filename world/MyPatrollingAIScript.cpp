/*
 * Alternates between resting and moving, with wait as the shared clock that both Turn and
 * StopMoving reset. Update moves the object, then tests the clock: Turn starts a leg once a rest
 * has lasted idleDuration, and StopMoving ends it after moveDuration. With the defaults that is
 * about 2 seconds still and 3 moving. A collision calls Turn directly and so starts a fresh leg
 * early, even out of a rest.
 */
#include "world/MyPatrollingAIScript.h"

#include <string>

#include "anim/Animation.h"
#include "anim/Animator.h"
#include "game_flow/MissionHub.h"
#include "physics/CharacterController.h"
#include "physics/Collision.h"
#include "physics/Rigidbody.h"
#include "player/GlobalConditionC.h"
#include "world/WanderTurn.h"

namespace tf {

void MyPatrollingAIScript::Reflect(TypeBuilder<MyPatrollingAIScript>& t) {
    TF_FIELD(t, isMecanim);
    TF_FIELD(t, speed);
    TF_FIELD(t, state);
    TF_FIELD(t, movingAnimation);
    TF_FIELD(t, idleAnimation);
    TF_FIELD(t, mainModel);
    TF_FIELD(t, GlowEffect);
    TF_FIELD(t, idleDuration);
    TF_FIELD(t, moveDuration);
    TF_FIELD(t, wait);
    TF_FIELD(t, freeze);
}
TF_REGISTER(MyPatrollingAIScript)

namespace {

constexpr float kFade = 0.2f;

}  // namespace

void MyPatrollingAIScript::Start() {
    if (!mainModel) {
        mainModel = &gameObject();
    }
    if (GlowEffect) {
        const MissionHub* hub = MissionHub::ins.Get();
        // Without a hub the glow stays hidden.
        GlowEffect->SetActive(hub && hub->MissionHasEats());
    }
}

void MyPatrollingAIScript::Update() {
    if (freeze || GlobalConditionC::freezeAll) {
        // Repeated on each frozen frame, which holds wait at 0, so a full rest follows the thaw.
        StopMoving();
        return;
    }
    if (state == 1) {
        const Vector3 step = transform().forward() * speed * Time::deltaTime;
        if (auto* controller = GetComponent<CharacterController>()) {
            controller->Move(step);
        } else if (auto* body = GetComponent<Rigidbody>()) {
            // MovePosition takes a world position, while the controller takes the step itself.
            body->MovePosition(transform().position() + step);
        }
    }
    if (wait >= idleDuration && state == 0) {
        Turn();
    }
    if (wait >= moveDuration && state == 1) {
        StopMoving();
    }
    wait += Time::deltaTime;
}

void MyPatrollingAIScript::OnCollisionEnter(Collision& collision) {
    const GameObject& other = collision.gameObject();
    // Both conditions must hold: terrain on another layer still makes it turn.
    if (other.name.find("Terrain") != std::string::npos && other.layer == 0) {
        return;  // the sea floor it swims over
    }
    Turn();
}

void MyPatrollingAIScript::StopMoving() {
    // A missing clip also falls back to the animator, which is looked up on this object and not on
    // mainModel.
    if (isMecanim || !idleAnimation) {
        if (auto* animator = GetComponent<Animator>()) {
            animator->SetBool("walk", false);
        }
    } else if (auto* legacy = mainModel ? mainModel->GetComponent<Animation>() : nullptr) {
        legacy->CrossFade(idleAnimation->name, kFade);
    }
    wait = 0;
    state = 0;
}

void MyPatrollingAIScript::Turn() {
    const bool level = gameObject().name.find("Swimmer") != std::string::npos ||
                       gameObject().CompareTag("Vehicle");
    TurnWanderer(transform(), static_cast<float>(Random::Range(0, 360)), level);
    if (isMecanim || !movingAnimation) {
        if (auto* animator = GetComponent<Animator>()) {
            animator->SetBool("walk", true);
        }
    } else if (auto* legacy = mainModel ? mainModel->GetComponent<Animation>() : nullptr) {
        legacy->CrossFade(movingAnimation->name, kFade);
    }
    wait = 0;
    state = 1;
}

}  // namespace tf
