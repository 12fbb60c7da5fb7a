#pragma once

#include "audio/AudioSource.h"
#include "core/Core.h"
#include "player/HitTargets.h"

namespace tf {

class MissionHub;
struct WreckReport;

// The hit points of a boat, jet ski or building the shark can wreck. The
// shark's attacks lower Health and then call CheckHealth, which wrecks the
// object once its health has run out: a building collapses and may free a
// captive; a vehicle stops, breaks apart and throws off its riders. Either
// pays experience and score and may count toward the mission's
// destroyed-objects target.
class VehicleHealth : public Behaviour, public DamageableStructure {
public:
    TF_COMPONENT(VehicleHealth, Behaviour)

    int maxHealth = 0;  // Health as the object starts
    int Health = 0;
    int RewardPoints = 0;            // score for a collapsed building
    Ref<GameObject> PointingTarget;  // mission-target marker; while active, this counts
    Ref<GameObject> verticalX;       // hidden when the building collapses
    bool temp = false;               // wrecked already
    Ref<MissionHub> QM;
    Ref<AudioSource> source;         // collapse sound, on the marker
    Ref<GameObject> CollapseEffect;  // shown when the building gives way (dust)

    // Experience for a collapsed building, score for a wrecked vehicle.
    static constexpr int kCollapseExp = 50;
    static constexpr int kWreckScore = 100;

    void Start() override;

    // Wrecks the object, once, when its health is at or below zero.
    void CheckHealth() override;
    void LoseHealth(int amount) override { Health -= amount; }

    // After a collapse: fires the building's clearing actions a second later.
    Coroutine DestroyObj();

private:
    void Collapse(MissionHub& q);
    void Wreck(MissionHub& q);
};

}  // namespace tf
