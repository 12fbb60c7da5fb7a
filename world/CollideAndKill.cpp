/*
 * Turns each trigger contact into a Contact coroutine, which filters by tag and then takes one of
 * two courses. A DestroyMe hazard acts at once, whatever DoKill says, and schedules its own
 * removal. A repeating one waits out its effect first and kills only with DoKill set. Both kill by
 * PullIn followed by Die.
 */
#include "world/CollideAndKill.h"

#include "game_flow/MissionHub.h"
#include "physics/CharacterController.h"
#include "player/StatusC.h"
#include "render/ParticleSystem.h"

namespace tf {

void CollideAndKill::Reflect(TypeBuilder<CollideAndKill>& t) {
    TF_FIELD(t, TargetTag);
    TF_FIELD(t, DoKill);
    TF_FIELD(t, HitEffect);
    TF_FIELD(t, DestroyMe);
}
TF_REGISTER(CollideAndKill)

void CollideAndKill::OnTriggerEnter(Collider& other) {
    StartCoroutine(Contact(Ref<GameObject>(&other.gameObject())));
}

Coroutine CollideAndKill::Contact(Ref<GameObject> victim) {
    if (!victim || !victim->CompareTag(TargetTag)) {
        co_return;
    }
    if (DestroyMe) {
        GoOff();
        MissionHub* hub = MissionHub::ins.Get();
        // A hazard the hub counts spares the victim; with no hub, or one that does not count it,
        // the kill goes ahead.
        const bool counted = hub && hub->ReportHazard(gameObject());
        if (!counted) {
            PullIn(*victim);
            Die(*victim);
        }
        Destroy(&gameObject(), kRemoveDelay);
        co_return;
    }
    if (HitEffect) {
        Show(HitEffect, true);
        co_await WaitForSeconds(kEffectTime);
        Show(HitEffect, false);
    }
    // The victim may be gone after the effect's wait, so the reference is tested again.
    if (DoKill && victim) {
        PullIn(*victim);
        Log::Info("Knocked");
        Die(*victim);
    }
}

void CollideAndKill::GoOff() {
    Disable(GetComponent<Collider>());
    Show(HitEffect, true);
    // An effect that plays out and removes itself outlives the hazard.
    if (HitEffect && HitEffect->transform().IsChildOf(transform())) {
        const auto* effect = HitEffect->GetComponentInChildren<ParticleSystem>();
        if (effect && effect->stopAction == ParticleStopAction::Destroy) {
            HitEffect->transform().SetParent(nullptr, true);
        }
    }
}

void CollideAndKill::PullIn(GameObject& victim) {
    Vector3 d = transform().position() - victim.transform().position();
    // Coinciding centres give no direction, so the step becomes zero instead of dividing by zero.
    // Otherwise it is 0.24 units for a frame of 0.02 seconds (12 * 0.02).
    d = Vec3::Magnitude(d) > 0.00001f ? Vec3::Normalized(d) : Vector3(0, 0, 0);
    if (auto* controller = victim.GetComponent<CharacterController>()) {
        controller->Move(d * kPull * Time::deltaTime);
    }
}

void CollideAndKill::Die(GameObject& victim) {
    if (auto* status = victim.GetComponent<StatusC>()) {
        status->Death();
    }
}

}  // namespace tf
