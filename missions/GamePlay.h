#pragma once

#include "anim/AnimationClip.h"
#include "core/Core.h"

namespace tf {

class QuestManager;

// The player-side half of the mission rules, on a child of each shark with a
// trigger collider: checkpoints, eating, rescues and the water effects. The
// mission controller uses its close-up camera; the status rules use its popup
// template. Its trigger and water rules belong to the gameplay wiring.
class GamePlay : public Behaviour {
public:
    TF_COMPONENT(GamePlay, Behaviour)

    // The most recently started instance.
    static inline Ref<GamePlay> ins;

    Ref<QuestManager> questManager;
    Ref<GameObject> Player;        // the shark
    Ref<GameObject> OtherCam;      // the shark's close-up camera
    Ref<Transform> BloodEffect;    // optional; eating counts only when set
    Ref<GameObject> HitParticles;  // shown at a checkpoint or rescue
    Ref<Transform> FoodInMouth;    // anchor for an eaten creature
    Ref<GameObject> UnderWaterEffect;
    Ref<GameObject> OutWaterEffect;
    Ref<AnimationClip> AttackAnim;
    Ref<Transform> PopUpsPrefab;  // popup template (experience, level-up texts)
};

}  // namespace tf
