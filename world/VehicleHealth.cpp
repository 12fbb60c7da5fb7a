#include "world/VehicleHealth.h"

#include <string>

#include "anim/Animator.h"
#include "kits/CameraShake.h"
#include "kits/MeshFracture.h"
#include "missions/FollowPlayer.h"
#include "missions/QuestManager.h"
#include "physics/CharacterController.h"
#include "physics/Collider.h"
#include "world/AIsetC.h"
#include "world/MyPatrollingAIScript.h"
#include "world/PatrollingAiC.h"

namespace tf {

void VehicleHealth::Reflect(TypeBuilder<VehicleHealth>& t) {
    TF_FIELD(t, maxHealth);
    TF_FIELD(t, Health);
    TF_FIELD(t, RewardPoints);
    TF_FIELD(t, PointingTarget);
    TF_FIELD(t, verticalX);
    TF_FIELD(t, temp);
    TF_FIELD(t, QM);
    TF_FIELD(t, source);
    t.Op("CheckHealth", &VehicleHealth::CheckHealth);
}
TF_REGISTER(VehicleHealth)

namespace {

bool Contains(const std::string& text, std::string_view word) {
    return text.find(word) != std::string::npos;
}

void Enable(Behaviour* b) {
    if (b) {
        b->SetEnabled(true);
    }
}
void Disable(Behaviour* b) {
    if (b) {
        b->SetEnabled(false);
    }
}

// Wrecked vehicles and cleared buildings hand over to components of the
// destructible-props family, reached by their registered names.
constexpr const char* kSelfDestructType = "DestroyObjectC";
constexpr const char* kClearingType = "OnBoxDestroy";

}  // namespace

void VehicleHealth::Start() {
    QM = QuestManager::ins;
    maxHealth = Health;
    if (PointingTarget) {
        if (auto* s = PointingTarget->GetComponent<AudioSource>()) {
            source = s;
        }
    }
}

void VehicleHealth::CheckHealth() {
    if (Health > 0 || temp) {
        return;
    }
    temp = true;
    QuestManager* q = QM ? QM.Get() : QuestManager::ins.Get();
    if (!q) {
        return;
    }
    if (gameObject().CompareTag("Building")) {
        Collapse(*q);
    } else if (gameObject().CompareTag("Vehicle")) {
        Wreck(*q);
    }
}

void VehicleHealth::Collapse(QuestManager& q) {
    Enable(GetComponent<Animator>());  // the collapse animation
    if (verticalX) {
        verticalX->SetActive(false);
    }
    Disable(GetComponent<Collider>());
    if (source) {
        source->Play();
    }
    const bool marked = PointingTarget && PointingTarget->activeInHierarchy();
    if (q.currentQuest == 22) {
        q.objectDestroyed += 1;
        // A captive held inside walks free.
        if (auto* captive = GetComponentInChildren<FollowPlayer>(true)) {
            Enable(GetComponentInChildren<CharacterController>(true));
            captive->SetEnabled(true);
            captive->transform().SetParent(nullptr);
        }
        if (PointingTarget) {
            Destroy(PointingTarget.Get());
            StartCoroutine(DestroyObj());
        }
    } else if (q.currentQuest == 1 && marked) {
        q.objectDestroyed += 1;
        // The friend waiting in the mission's level follows the shark.
        GameObject* level = q.Quest.size() > 1 ? q.Quest[1].Level.Get() : nullptr;
        if (level && level->transform().childCount() > 0) {
            GameObject& friendGo = level->transform().GetChild(0)->gameObject();
            Enable(friendGo.GetComponent<CharacterController>());
            Enable(friendGo.GetComponent<FollowPlayer>());
        }
        Destroy(PointingTarget.Get());
        StartCoroutine(DestroyObj());
    }
    q.GainExp(kCollapseExp);
    q.currentScore += RewardPoints;
    q.CheckQuestProgress();
}

void VehicleHealth::Wreck(QuestManager& q) {
    // Read before the boat breaks up: its fragments replace it, marker and all.
    const bool marked = PointingTarget && PointingTarget->activeInHierarchy();
    if (auto* selfDestruct =
            dynamic_cast<Behaviour*>(gameObject().GetComponent(kSelfDestructType))) {
        selfDestruct->SetEnabled(true);
    }
    // The vehicle stops wandering.
    Disable(GetComponent<MyPatrollingAIScript>());
    Disable(GetComponent<PatrollingAiC>());
    if (q.MainCam) {
        CameraShake::ShakeOnce(*q.MainCam);
    }
    q.currentScore += kWreckScore;
    if (Contains(gameObject().name, "Boat")) {
        MeshFracture::FractureObject(gameObject());
    }
    if (marked) {
        q.objectDestroyed += 1;
        Destroy(PointingTarget.Get());
        // The riders go down with it.
        for (AIsetC* rider : gameObject().GetComponentsInChildren<AIsetC>(true)) {
            if (&rider->gameObject() != &gameObject()) {
                Destroy(&rider->gameObject());
            }
        }
    } else if ((q.currentQuest == 6 || q.currentQuest == 17) &&
               Contains(gameObject().name, "Jet_Ski")) {
        q.objectDestroyed += 1;
    }
    q.GainExp(Random::Range(50, 120));
    q.CheckQuestProgress();
}

Coroutine VehicleHealth::DestroyObj() {
    co_await WaitForSeconds(1);
    Component* clearing = gameObject().GetComponent(kClearingType);
    if (clearing) {
        const std::string error = CallOperation(*clearing, "Invoke", {});
        if (!error.empty()) {
            Log::Warning("world: " + gameObject().name + ": " + error);
        }
    }
}

}  // namespace tf
