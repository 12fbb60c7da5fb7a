/*
 * Turns lost health into a single wreck and reports it to the mission hub. CheckHealth picks the
 * route by tag: Collapse for a building, Wreck for a vehicle; with another tag nothing further
 * happens. Both note whether the target marker is active before destroying it, because the report
 * carries that fact. A collapse that the hub counts goes on to DestroyObj, which fires the
 * clearing component after a pause.
 */
#include "world/VehicleHealth.h"

#include <string>

#include "anim/Animator.h"
#include "core/Event.h"
#include "game_flow/MissionHub.h"
#include "kits/CameraShake.h"
#include "kits/MeshFracture.h"
#include "physics/Collider.h"
#include "world/AIsetC.h"
#include "world/MyPatrollingAIScript.h"
#include "world/PatrollingAiC.h"
#include "world/VehicleMovement.h"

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
    TF_FIELD(t, CollapseEffect);
    t.Op("CheckHealth", &VehicleHealth::CheckHealth);
}
TF_REGISTER(VehicleHealth)

namespace {

// The match is case-sensitive and works anywhere in the text: "Speed Boat 2" contains "Boat",
// "Lifeboat" does not.
bool Contains(const std::string& text, std::string_view word) {
    return text.find(word) != std::string::npos;
}

// Wrecked vehicles and cleared buildings hand over to components of the
// destructible-props family, reached by their registered names.
constexpr const char* kSelfDestructType = "DestroyObjectC";
constexpr const char* kClearingType = "OnBoxDestroy";

}  // namespace

void VehicleHealth::Start() {
    QM = MissionHub::ins;
    maxHealth = Health;
    // A source set in the scene stays in use when the marker has none.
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
    // Set before any effect runs, so further hits on the wreck return above and pay nothing more.
    temp = true;
    // Uses the current hub if Start found none.
    MissionHub* q = QM ? QM.Get() : MissionHub::ins.Get();
    if (!q) {
        return;
    }
    if (gameObject().CompareTag("Building")) {
        Collapse(*q);
    } else if (gameObject().CompareTag("Vehicle")) {
        Wreck(*q);
    }
}

void VehicleHealth::Collapse(MissionHub& q) {
    if (auto* animator = GetComponent<Animator>()) {
        animator->SetEnabled(true);  // the collapse animation
    }
    Show(verticalX, false);
    Show(CollapseEffect, true);
    Disable(GetComponent<Collider>());
    if (source) {
        source->Play();
    }
    const bool marked = PointingTarget && PointingTarget->activeInHierarchy();
    const bool counted =
        q.ReportWreck({gameObject(), WreckKind::Building, marked, RewardPoints, kCollapseExp});
    // An uncounted collapse keeps its marker and does not fire the clearing actions.
    if (counted && PointingTarget) {
        Destroy(PointingTarget.Get());
        StartCoroutine(DestroyObj());
    }
}

void VehicleHealth::Wreck(MissionHub& q) {
    // Read before the boat breaks up: its fragments replace it, marker and all.
    const bool marked = PointingTarget && PointingTarget->activeInHierarchy();
    // The cast gives null both when the component is missing and when it is not a Behaviour, so
    // either case is skipped.
    if (auto* selfDestruct =
            dynamic_cast<Behaviour*>(gameObject().GetComponent(kSelfDestructType))) {
        selfDestruct->SetEnabled(true);
    }
    // The vehicle stops wandering or following its route.
    Disable(GetComponent<MyPatrollingAIScript>());
    Disable(GetComponent<PatrollingAiC>());
    Disable(GetComponent<VehicleMovement>());
    if (GameObject* camera = q.MainCamera()) {
        CameraShake::ShakeOnce(*camera);
    }
    if (Contains(gameObject().name, "Boat")) {
        MeshFracture::FractureObject(gameObject());
    }
    if (marked) {
        Destroy(PointingTarget.Get());
        // The riders go down with it.
        for (AIsetC* rider : gameObject().GetComponentsInChildren<AIsetC>(true)) {
            // The search includes the vehicle's own object, which must not be destroyed as one of
            // its riders.
            if (&rider->gameObject() != &gameObject()) {
                Destroy(&rider->gameObject());
            }
        }
    }
    // Gives 50 to 119, as the upper end is excluded. Here the score is fixed and the experience
    // varies; for a building the experience is fixed and the score is set per object.
    const int exp = Random::Range(50, 120);
    q.ReportWreck({gameObject(), WreckKind::Vehicle, marked, kWreckScore, exp});
}

Coroutine VehicleHealth::DestroyObj() {
    co_await WaitForSeconds(1);
    Component* clearing = gameObject().GetComponent(kClearingType);
    if (clearing) {
        // The call returns an error text, and an empty one means it succeeded.
        const std::string error = CallOperation(*clearing, "Invoke", {});
        if (!error.empty()) {
            Log::Warning("world: " + gameObject().name + ": " + error);
        }
    }
}

}  // namespace tf
