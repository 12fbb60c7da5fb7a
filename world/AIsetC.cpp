#include "world/AIsetC.h"

#include "anim/Animation.h"
#include "audio/AudioSource.h"
#include "player/StatusC.h"
#include "world/PatrollingAiC.h"

namespace tf {

void AIsetC::Reflect(TypeBuilder<AIsetC>& t) {
    // Hit rules send it by name; scenes and bot scripts may call it too.
    t.Message("Flinch", &AIsetC::Flinch);
}
TF_REGISTER(AIsetC)

void AIsetC::Flinch(Vector3) {
    if (stability) {
        return;
    }
    auto* status = GetComponent<StatusC>();
    if (hurtVoice && status && status->health > 0) {
        if (auto* source = GetComponent<AudioSource>()) {
            source->clip = hurtVoice;
            source->Play();
        }
    }
    cancelAttack = true;
    if (followTarget) {
        const Vector3 at = followTarget->position();
        transform().LookAt(Vector3(at.x, transform().position().y, at.z));
    }
    if (gameObject().activeInHierarchy()) {
        StartCoroutine(KnockBack());
    }
    if (useMecanim) {
        if (animator) {
            if (hurtAnimation) {
                animator->Play(hurtAnimation->name);
            }
            animator->SetBool("run", true);
        }
    } else {
        GameObject* model = mainModel ? mainModel.Get() : &gameObject();
        if (auto* legacy = model->GetComponent<Animation>()) {
            if (hurtAnimation) {
                legacy->PlayQueued(hurtAnimation->name, QueueMode::PlayNow);
            }
            if (movingAnimation) {
                legacy->CrossFade(movingAnimation->name, 0.2f);
            }
        }
    }
    followState = AIState::Moving;
}

void AIsetC::OnStatusDeath() {
    SetEnabled(false);
    if (Canvas* canvas = HealthCanvas.Get()) {
        canvas->SetEnabled(false);
        if (auto* sound = canvas->GetComponent<AudioSource>()) {
            sound->SetEnabled(false);
        }
    }
}

Coroutine AIsetC::KnockBack() {
    float savedMove = 0;
    flinch = true;
    auto* companion = GetComponent<PatrollingAiC>();
    if (companion && companion->Run) {
        companion->Run = false;
        savedMove = companion->moveDuration;
        companion->idleDuration = 2;
        companion->moveDuration = 0;
    }
    co_await WaitForSeconds(kFlinchTime);
    flinch = false;
    co_await WaitForSeconds(kFlightPause);
    // Nobody gave it a new leg meanwhile: the flight goes on.
    companion = GetComponent<PatrollingAiC>();
    if (companion && companion->moveDuration == 0) {
        companion->Run = true;
        companion->moveDuration = savedMove;
        companion->idleDuration = 0;
    }
}

}  // namespace tf
