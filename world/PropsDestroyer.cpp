/*
 * Pays score for hits on a prop and later switches its colliders off. DestroyProp is the way in:
 * an active object runs DestroyNow as a coroutine, which pays first and waits afterwards, while an
 * inactive one is only paid. Both routes go through PayOut, which reports to the mission hub that
 * Start stored in QM.
 */
#include "world/PropsDestroyer.h"

#include <string>

#include "game_flow/MissionHub.h"
#include "physics/BoxCollider.h"
#include "physics/CapsuleCollider.h"
#include "player/DamagePopupC.h"

namespace tf {

void PropsDestroyer::Reflect(TypeBuilder<PropsDestroyer>& t) {
    TF_FIELD(t, popUp);
    TF_FIELD(t, Gain);
    TF_FIELD(t, Player);
    TF_FIELD(t, QM);
    t.Op("DestroyProp", &PropsDestroyer::DestroyProp);
}
TF_REGISTER(PropsDestroyer)

void PropsDestroyer::Start() {
    QM = MissionHub::ins;
}

void PropsDestroyer::DestroyProp(bool explode) {
    if (gameObject().activeInHierarchy()) {
        StartCoroutine(DestroyNow(explode));
    } else {
        // Broken into fragments already: the hit still pays, and the prop
        // has no colliders left in the world to switch off.
        PayOut();
    }
}

Coroutine PropsDestroyer::DestroyNow(bool) {
    PayOut();
    if (GetComponent<BoxCollider>()) {
        co_await WaitForSeconds(kColliderDelay);
        // Looked up again, because the collider may have gone during the wait.
        if (auto* box = GetComponent<BoxCollider>()) {
            box->SetEnabled(false);
        }
    }
    // The waits follow each other: a prop with both colliders loses the box after 2 seconds and
    // the capsule after 4.
    if (GetComponent<CapsuleCollider>()) {
        co_await WaitForSeconds(kColliderDelay);
        if (auto* capsule = GetComponent<CapsuleCollider>()) {
            capsule->SetEnabled(false);
        }
    }
}

void PropsDestroyer::PayOut() {
    gameObject().SetTag("Props");
    if (!Player) {
        Player = GameObject::FindWithTag("Player");
    }
    if (!popUp) {
        return;
    }
    if (QM) {
        QM->ReportSmash(Gain);
    }
    GameObject* copy = Instantiate(*popUp, transform().position(), transform().rotation());
    if (auto* text = copy ? copy->GetComponent<DamagePopupC>() : nullptr) {
        text->damage = "+" + std::to_string(Gain);
        text->fontStyle.textColor = Color(0, 1, 0, 1);
    }
}

}  // namespace tf
