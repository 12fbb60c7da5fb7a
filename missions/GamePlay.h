#pragma once

#include "anim/AnimationClip.h"
#include "core/Core.h"

namespace tf {

class QuestManager;

// The player-side half of the mission rules, on a child of each shark with a
// trigger collider: it reports the checkpoints, eats and rescues the shark
// touches to the mission controller, plays the short camera and effect
// sequences that go with them, and switches between the above-water and
// underwater screen effects.
class GamePlay : public Behaviour {
public:
    TF_COMPONENT(GamePlay, Behaviour)

    // The most recently started instance.
    static inline Ref<GamePlay> ins;

    Ref<QuestManager> questManager;    // taken from QuestManager::ins on start
    Ref<GameObject> Player;            // the shark; the attack controller's object when empty
    Ref<GameObject> OtherCam;          // the shark's close-up camera
    Ref<Transform> BloodEffect;        // optional; eating counts only when set
    Ref<GameObject> HitParticles;      // shown at a checkpoint or rescue
    Ref<Transform> FoodInMouth;        // anchor for an eaten creature
    Ref<GameObject> UnderWaterEffect;  // the main camera's first child when empty
    Ref<GameObject> OutWaterEffect;
    Ref<AnimationClip> AttackAnim;
    Ref<Transform> PopUpsPrefab;  // popup template (experience, level-up texts)

    // Above this height the shark is out of the water.
    static constexpr float kWaterLevel = 17.5f;
    // How long an eaten creature stays in the mouth before it is removed.
    static constexpr float kEatenLifetime = 4.5f;

    void Start() override;
    void Update() override;
    void OnTriggerEnter(Collider& other) override;
    void OnDisable() override;

    // Timed sequences. The effect shows `effect` for `seconds`; when eating,
    // the close-up camera stands in for the main camera meanwhile and the
    // eat is counted at the end.
    Coroutine EffectSequence(Ref<GameObject> effect, float seconds, bool eating);
    // Shows the first object and hides the second for `seconds`, then swaps
    // them back and re-enables the second one's collider.
    Coroutine PairSequence(Ref<GameObject> first, Ref<GameObject> second, float seconds);

private:
    void TouchCheckpoint(Collider& other);
    void TouchFish(Collider& other);
    void TouchFriend(Collider& other);
    void TouchDolphin(Collider& other);
    // The end of an eat: the main view returns and the eat is counted.
    void FinishEat();
    // Stops every running effect sequence, finishing the eats they held.
    void StopEffects();

    int eatsInProgress_ = 0;
};

}  // namespace tf
