#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "anim/AnimationClip.h"
#include "anim/Animator.h"
#include "audio/AudioClip.h"
#include "core/Core.h"
#include "ui/Canvas.h"

namespace tf {

// States of the chase AI.
enum class AIState : int { Moving = 0, Pausing = 1, Idle = 2, Patrol = 3 };
TF_ENUM_NAMES(AIState, "Moving", "Pausing", "Idle", "Patrol")

class Animation;
class CharacterController;
class PatrollingAiC;
class StatusC;

// The creature brain shared by the two chase AIs, the swimming AiSwimC and
// the land-bound AIsetC: both are the same behaviour under two names, so the
// rules that look one of them up by name reach only the creatures that carry
// that one.
//
// A hunter (Agressive) picks the nearest "Player" or "Ally" around it, chases
// it in three dimensions, attacks with projectiles once in range and gives up
// (healed) when the target gets too far away. A timid creature flees from the
// player through its patrol companion. Every hit makes it recoil.
class ChaseAiBase : public Behaviour {
public:
    TF_COMPONENT(ChaseAiBase, Behaviour)

    bool Agressive = false;
    Ref<GameObject> mainModel;
    Ref<Transform> followTarget;
    float approachDistance = 2;
    float detectRange = 15;
    float lostSight = 100;
    float speed = 4;
    float FleeAwayDistance = 20;
    bool useMecanim = false;
    Ref<Animator> animator;
    Ref<AnimationClip> movingAnimation;
    Ref<AnimationClip> walkAnimation;
    Ref<AnimationClip> idleAnimation;
    std::vector<Ref<AnimationClip>> attackAnimation;
    Ref<AnimationClip> hurtAnimation;
    bool flinch = false;
    bool stability = false;
    bool freeze = false;
    Ref<GameObject> bulletPrefab;
    Ref<Transform> attackPoint;
    Ref<Transform> CastEffect;
    float attackCast = 0.3f;
    float attackDelay = 0.5f;
    AIState followState = AIState::Idle;
    float distance = 0;
    int atk = 0;
    int matk = 0;
    Vector3 knock{0, 0, 0};
    bool cancelAttack = false;
    bool attacking = false;
    bool castSkill = false;
    Ref<GameObject> gos;
    Ref<AudioClip> attackVoice;
    Ref<AudioClip> hurtVoice;
    bool aimAtTarget = true;
    float aimUpward = 0.8f;
    Ref<Canvas> HealthCanvas;
    float distance1 = 0;

    // How long a hit creature is knocked back, and how long it stays out of
    // its flight before running on.
    static constexpr float kFlinchTime = 0.2f;
    static constexpr float kFlightPause = 1.5f;

    void Start() override;
    void Update() override;

    // Recoils from a hit: breaks off the attack or skill in progress, faces
    // its target, is knocked back along the hit's direction and chases the
    // target again. Stable creatures ignore hits.
    void Flinch(Vector3 dir);
    // A skill with the creature's own wind-up and recovery.
    void ActivateSkill(GameObject* skill, float castTime, float delay, const std::string& anim,
                       float MinDist, float MaxDist);
    Coroutine UseSkill(Ref<GameObject> skill, float castTime, float delay, std::string anim,
                       float MinDist, float MaxDist);
    Coroutine Attack();
    Coroutine KnockBack();
    // After an attack: attack again while the target stays in range.
    void CheckDistance();
    // The target's position at the creature's own height.
    Vector3 GetDestination() const;
    // Timid creatures: sets or clears the companion's flight by the
    // distance to the player.
    void FindClosest();
    // Hunters: the nearest "Player" or "Ally" collider within reach becomes
    // the target.
    void FindClosestEnemy();

protected:
    ChaseAiBase() = default;
    // Shows or hides the health bar with the bar's sound.
    void ShowCanvas(bool on);

private:
    void Chase(Transform& target);
    // Plays an attack, skill or recoil: a state of the state machine, or a
    // legacy clip (queued to start at once when atOnce).
    void PlayMove(const std::string& name, bool atOnce);
    void ShowIdle();
    void ShowSwimming();
    void FaceFlat(Vector3 at);
    void AimAt(const Transform& target);
    // Spawns a projectile at the muzzle armed with the creature's attack values.
    void Fire(const GameObject& projectile);
    void MoveBy(Vector3 step);
    Animation* Legacy() const;
    bool StatusFrozen() const;
    bool Damaged() const;

    // The creature's own parts, looked up once when it first runs.
    Ref<StatusC> status_;
    Ref<CharacterController> controller_;
    Ref<PatrollingAiC> companion_;
    Ref<Animation> legacy_;
    bool measured_ = false;  // distance1 holds a real distance to the player
    bool warnedNoShot_ = false;
};

}  // namespace tf
