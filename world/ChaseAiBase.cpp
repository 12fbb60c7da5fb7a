/*
 * Runs a creature as a state machine. Each frame Update looks for a target or measures the player,
 * applies recoil if there is any, and otherwise lets Chase switch between Idle, Moving and
 * Pausing. Coming within reach starts the Attack coroutine, which holds freeze so that Update
 * stands still, fires, and hands control back through CheckDistance. Flinch breaks in from
 * outside: it raises cancelAttack, which the attack and skill coroutines read after their cast
 * wait, and starts KnockBack. Start has to run first, because it caches the components the rest
 * works with.
 */
#include "world/ChaseAiBase.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "anim/Animation.h"
#include "audio/AudioSource.h"
#include "physics/CharacterController.h"
#include "physics/Collider.h"
#include "player/BulletStatusC.h"
#include "player/GlobalConditionC.h"
#include "player/StatusC.h"
#include "world/PatrollingAiC.h"

namespace tf {

void ChaseAiBase::Reflect(TypeBuilder<ChaseAiBase>& t) {
    TF_FIELD(t, Agressive);
    TF_FIELD(t, mainModel);
    TF_FIELD(t, followTarget);
    TF_FIELD(t, approachDistance);
    TF_FIELD(t, detectRange);
    TF_FIELD(t, lostSight);
    TF_FIELD(t, speed);
    TF_FIELD(t, FleeAwayDistance);
    TF_FIELD(t, useMecanim);
    TF_FIELD(t, animator);
    TF_FIELD(t, movingAnimation);
    TF_FIELD(t, walkAnimation);
    TF_FIELD(t, idleAnimation);
    TF_FIELD(t, attackAnimation);
    TF_FIELD(t, hurtAnimation);
    TF_FIELD(t, flinch);
    TF_FIELD(t, stability);
    TF_FIELD(t, freeze);
    TF_FIELD(t, bulletPrefab);
    TF_FIELD(t, attackPoint);
    TF_FIELD(t, CastEffect);
    TF_FIELD(t, attackCast);
    TF_FIELD(t, attackDelay);
    TF_FIELD(t, followState);
    TF_FIELD(t, distance);
    TF_FIELD(t, atk);
    TF_FIELD(t, matk);
    TF_FIELD(t, knock);
    TF_FIELD(t, cancelAttack);
    TF_FIELD(t, attacking);
    TF_FIELD(t, castSkill);
    TF_FIELD(t, gos);
    TF_FIELD(t, attackVoice);
    TF_FIELD(t, hurtVoice);
    TF_FIELD(t, aimAtTarget);
    TF_FIELD(t, aimUpward);
    TF_FIELD(t, HealthCanvas);
    TF_FIELD(t, distance1);
    // Hit rules send it by name; scenes and bot scripts may call it too.
    t.Message("Flinch", &ChaseAiBase::Flinch);
}
TF_REGISTER(ChaseAiBase)

namespace {

constexpr float kFade = 0.2f;
constexpr float kHeightToEngage =
    4;  // a calm creature notices targets up to this far above or below
constexpr float kAimSlack = 0.3f;
constexpr float kCastEffectTime = 0.5f;
constexpr float kKnockSpeed = 6;    // knock-back per second, times knock
constexpr float kSearchMargin = 6;  // a collider's reach beyond its object's position
constexpr int kHurtLayer = 10;
// The order settles ties: a later candidate must be strictly nearer, so a player wins over an ally
// at the same distance.
constexpr std::array<std::string_view, 2> kTargetTags{"Player", "Ally"};

Vector3 Flat(Vector3 v, float y) {
    return {v.x, y, v.z};
}

// Squared distance from a point to the nearest point of a box.
float SqrDistanceToBox(Vector3 p, const Bounds& box) {
    // Clamping leaves a point inside the box where it is, giving 0. For a box from 0 to 2 on each
    // axis, the point (5, 1, 1) clamps to (2, 1, 1) and gives 9.
    const Vector3 nearest = glm::clamp(p, box.min(), box.max());
    return glm::length2(p - nearest);
}

}  // namespace

// ---------------------------------------------------------------------------
// First run

void ChaseAiBase::Start() {
    // The target search looks only at kTargetTags, so carrying this tag also keeps chasers from
    // hunting one another.
    gameObject().SetTag("Enemy");
    if (!HealthCanvas) {
        HealthCanvas = GetComponentInChildren<Canvas>(true);
    }
    ShowCanvas(false);
    if (!attackPoint) {
        attackPoint = &transform();
    }
    if (!mainModel) {
        mainModel = &gameObject();
    }
    // Any of these may be missing, and later code checks for that: without a status the creature
    // counts as neither damaged nor frozen, and without a controller MoveBy does nothing.
    status_ = GetComponent<StatusC>();
    controller_ = GetComponent<CharacterController>();
    companion_ = GetComponent<PatrollingAiC>();
    if (!status_) {
        Log::Warning("world: " + gameObject().name + " has no StatusC; its chase AI stays idle");
    } else {
        status_->useMecanim = useMecanim;
        status_->mainModel = mainModel;
        // Copied once. Fire hands these copies to the shots, so a later change in the status does
        // not reach them unless atk and matk are written as well.
        atk = status_->atk;
        matk = status_->matk;
    }
    if (!controller_) {
        Log::Warning("world: " + gameObject().name + " has no CharacterController; it cannot swim");
    }
    followState = AIState::Idle;
    if (useMecanim) {
        if (!animator) {
            animator = mainModel->GetComponent<Animator>();
        }
    } else {
        legacy_ = mainModel->GetComponent<Animation>();
        if (Animation* clips = Legacy()) {
            if (idleAnimation) {
                clips->Play(idleAnimation->name);
            }
            if (AnimationState* hurt =
                    hurtAnimation ? clips->GetState(hurtAnimation->name) : nullptr) {
                // Flinch starts the hurt clip and then cross-fades to the moving clip in the same
                // call; a layer of its own keeps that fade from replacing it.
                hurt->layer = kHurtLayer;
            }
        }
    }
}

// ---------------------------------------------------------------------------
// Every frame

void ChaseAiBase::Update() {
    if (!Agressive) {
        // With 0 the range test in Chase cannot pass, so a calm creature takes up a chase from
        // Idle only once damaged. This overwrites the configured range; setting Agressive again
        // does not bring it back.
        detectRange = 0;
        FindClosest();
    } else {
        FindClosestEnemy();
    }
    // Set ahead of the early returns below, so the animator sees the flag both rise and fall.
    if (useMecanim && animator) {
        animator->SetBool("hurt", flinch);
    }
    // Tested before freeze, so a creature held still by its own attack is still pushed back.
    if (flinch) {
        MoveBy(knock * kKnockSpeed * Time::deltaTime);
        return;
    }
    if (freeze || StatusFrozen()) {
        return;
    }
    // Under freezeAll even a creature with a target falls through to Idle. Otherwise one without a
    // target that is already in Idle or Patrol is left alone, which spares it a new idle fade on
    // each frame.
    if (!GlobalConditionC::freezeAll) {
        if (Transform* target = followTarget.Get()) {
            Chase(*target);
            return;
        }
        if (followState == AIState::Idle || followState == AIState::Patrol) {
            return;
        }
    }
    followState = AIState::Idle;
    ShowIdle();
}

// Here distance is level only, because GetDestination puts the target at this creature's own
// height; the height gap counts only in Idle. A target 3 across and 10 above is at distance 3: an
// undamaged idle creature ignores it, but one already Moving keeps closing in.
void ChaseAiBase::Chase(Transform& target) {
    const Vector3 here = transform().position();
    const Vector3 there = target.position();
    distance = glm::length(GetDestination() - here);
    const float height = std::abs(there.y - here.y);
    switch (followState) {
        case AIState::Patrol:
            break;
        case AIState::Idle:
            ShowIdle();
            // Damage overrides both range and height. The bar is hidden only when the target is
            // both too high and too far, so with detectRange 10 a target 8 away and 5 above
            // changes nothing.
            if (Damaged() || (distance < detectRange && height <= kHeightToEngage)) {
                followState = AIState::Moving;
                ShowCanvas(true);
            } else if (height > kHeightToEngage && distance > detectRange) {
                ShowCanvas(false);
            }
            break;
        case AIState::Pausing:
            ShowIdle();
            FaceFlat(there);
            if (distance > approachDistance) {
                followState = AIState::Moving;
            }
            break;
        case AIState::Moving:
            // Looking straight at the target pitches the body, so the forward step below also
            // climbs or dives. FaceFlat then levels it again after the move.
            transform().LookAt(there);
            ShowSwimming();
            if (distance <= approachDistance) {
                followState = AIState::Pausing;
                StartCoroutine(Attack());
            } else if (distance >= lostSight) {
                // Out of sight: it gives up and is whole again.
                if (status_) {
                    // Needed for giving up to last: followTarget is kept, so a creature still
                    // damaged would go from Idle back to Moving on the next frame.
                    status_->health = status_->maxHealth;
                }
                followState = AIState::Idle;
                ShowCanvas(false);
                ShowIdle();
            } else {
                MoveBy(transform().forward() * speed * Time::deltaTime);
                FaceFlat(there);
            }
            break;
    }
}

Vector3 ChaseAiBase::GetDestination() const {
    const Transform* target = followTarget.Get();
    const float y = transform().position().y;
    return target ? Flat(target->position(), y) : transform().position();
}

// Fleeing is only switched on here; the companion patrol does the moving. The gap of 10 between
// the two limits stops flicker: with FleeAwayDistance 5 it runs below 5, stops above 15, and in
// between keeps what it was doing. If the player vanishes, the last measured distance stays in
// use.
void ChaseAiBase::FindClosest() {
    if (!gos || !gos->CompareTag("Player") || !gos->activeInHierarchy()) {
        gos = GameObject::FindWithTag("Player");
    }
    if (const GameObject* player = gos.Get()) {
        distance1 = glm::length(player->transform().position() - transform().position());
        measured_ = true;
    }
    if (!measured_) {
        return;  // no player seen yet: nothing to flee from
    }
    if (distance1 < FleeAwayDistance) {
        if (PatrollingAiC* companion = companion_.Get()) {
            companion->Run = true;
        }
        ShowCanvas(true);
    }
    if (distance1 > FleeAwayDistance + 10) {
        if (PatrollingAiC* companion = companion_.Get()) {
            companion->Run = false;
        }
        ShowCanvas(false);
    }
}

// Picks the nearest active candidate by object position, provided its collider box comes within
// the radius. Damage widens the search: detectRange 10 and lostSight 20 give 33. When nothing
// qualifies, the old followTarget stays, and it is Chase that ends the pursuit through lostSight.
void ChaseAiBase::FindClosestEnemy() {
    float radius = detectRange;
    if (Damaged()) {
        radius += lostSight + 3;
    }
    // The few "Player" and "Ally" objects come from the tag index; a collider
    // of theirs within the radius makes them a candidate.
    const Vector3 here = transform().position();
    const float reach = radius + kSearchMargin;
    GameObject* best = nullptr;
    float bestSqr = 0;
    for (std::string_view tag : kTargetTags) {
        for (GameObject* candidate : GameObject::TaggedObjects(tag)) {
            if (!candidate->activeInHierarchy() || candidate == &gameObject()) {
                continue;
            }
            const float sqr = glm::length2(candidate->transform().position() - here);
            // A cheap test before the component lookup. With radius 10, positions up to 16 away
            // pass, since a large body's box can reach nearer than its centre.
            if (sqr > reach * reach || (best && sqr >= bestSqr)) {
                continue;
            }
            const Collider* collider = candidate->GetComponent<Collider>();
            if (!collider || !collider->isActiveAndEnabled() ||
                SqrDistanceToBox(here, collider->bounds()) > radius * radius) {
                continue;
            }
            best = candidate;
            bestSqr = sqr;
        }
    }
    if (best && followTarget.Get() != &best->transform()) {
        followTarget = &best->transform();
    }
}

// ---------------------------------------------------------------------------
// Attacks and skills

Coroutine ChaseAiBase::Attack() {
    cancelAttack = false;
    if (flinch || StatusFrozen() || freeze || attacking) {
        co_return;
    }
    // Update returns early while this is set, so the creature holds its place through cast and
    // delay. Every exit below has to clear both flags, or it would stay stuck.
    freeze = true;
    attacking = true;
    if (!attackAnimation.empty()) {
        // With two or more clips the last one is left for other uses.
        const int count = static_cast<int>(attackAnimation.size());
        // The upper bound is exclusive: three clips give index 0 or 1, two clips give 0.
        const int pick = count > 1 ? Random::Range(0, count - 1) : 0;
        if (const AnimationClip* clip = attackAnimation[static_cast<size_t>(pick)].Get()) {
            PlayMove(clip->name, true);
        }
    }
    if (aimAtTarget && followTarget) {
        AimAt(*followTarget);
    }
    co_await WaitForSeconds(attackCast);
    // No CheckDistance on this path: Flinch has already set followState to Moving, so Chase
    // carries on after the recoil.
    if (cancelAttack) {
        freeze = false;
        attacking = false;
        co_return;
    }
    if (attackVoice && !flinch) {
        if (auto* source = GetComponent<AudioSource>()) {
            source->PlayOneShot(attackVoice);
        }
    }
    if (const GameObject* projectile = bulletPrefab.Get()) {
        Fire(*projectile);
    } else if (!warnedNoShot_) {
        Log::Warning("world: " + gameObject().name + " has no projectile to attack with");
        warnedNoShot_ = true;
    }
    if (GameObject* effect = CastEffect ? &CastEffect->gameObject() : nullptr) {
        // Held through a Ref across the wait, because the effect may be destroyed before it is
        // hidden. The half second adds to the cycle: cast 0.2 and delay 1 take 1.7 seconds in all.
        Ref<GameObject> shown(effect);
        effect->SetActive(true);
        co_await WaitForSeconds(kCastEffectTime);
        Show(shown, false);
    }
    co_await WaitForSeconds(attackDelay);
    // Both flags must drop before CheckDistance, which may start the next Attack; that one returns
    // at once while either is set.
    freeze = false;
    attacking = false;
    CheckDistance();
}

void ChaseAiBase::CheckDistance() {
    const Transform* target = followTarget.Get();
    if (!target || GlobalConditionC::freezeAll) {
        followState = AIState::Idle;
        ShowIdle();
        return;
    }
    // Measures the full distance, unlike Chase. With approachDistance 2, a target 1 across and 3
    // above is about 3.2 away, so the creature returns to Moving, and Chase, seeing 1, starts the
    // next attack.
    if (glm::length(target->position() - transform().position()) <= approachDistance) {
        FaceFlat(target->position());
        StartCoroutine(Attack());
        return;
    }
    followState = AIState::Moving;
    ShowSwimming();
}

// The two unnamed numbers are ignored; the timing comes from this creature's own attackCast and
// attackDelay.
void ChaseAiBase::ActivateSkill(GameObject* skill, float, float, const std::string& anim,
                                float MinDist, float MaxDist) {
    StartCoroutine(UseSkill(skill, attackCast, attackDelay, anim, MinDist, MaxDist));
}

// Takes skill and anim by value because the coroutine outlives the call that started it. The
// distance limits are inclusive and checked once, before the cast, so a target that moves away
// during it does not stop the shot. followState is left alone, and Chase resumes when freeze
// clears.
Coroutine ChaseAiBase::UseSkill(Ref<GameObject> skill, float castTime, float delay,
                                std::string anim, float MinDist, float MaxDist) {
    cancelAttack = false;
    const Transform* target = followTarget.Get();
    if (flinch || !target || !status_ || status_->silence || status_->freeze || castSkill) {
        co_return;
    }
    const float d = glm::length(target->position() - transform().position());
    if (d < MinDist || d > MaxDist) {
        co_return;
    }
    freeze = true;
    castSkill = true;
    PlayMove(anim, false);
    if (aimAtTarget) {
        AimAt(*target);
    }
    co_await WaitForSeconds(castTime);
    if (cancelAttack) {
        freeze = false;
        castSkill = false;
        co_return;
    }
    if (const GameObject* projectile = skill.Get()) {
        Fire(*projectile);
    }
    co_await WaitForSeconds(delay);
    freeze = false;
    castSkill = false;
}

void ChaseAiBase::Fire(const GameObject& projectile) {
    const Transform& muzzle = attackPoint ? *attackPoint : transform();
    GameObject* shot = Instantiate(projectile, muzzle.position(), muzzle.rotation());
    if (!shot) {
        return;
    }
    // Inactive children are included, so parts of the projectile that switch on later also carry
    // the attack values and their owner.
    const auto carriers = shot->GetComponentsInChildren<BulletStatusC>(true);
    if (carriers.empty()) {
        Log::Warning("world: the projectile of " + gameObject().name + " carries no BulletStatusC");
    }
    for (BulletStatusC* carrier : carriers) {
        carrier->Setting(atk, matk, "Enemy", &gameObject());
    }
}

// The aim is raised only when muzzle and target differ in height by more than kAimSlack. With the
// muzzle at 1 and aimUpward 0.5, a target at 2 is aimed at 2.5, one at 1.2 at 1.2. If attackPoint
// fell back to the creature's own transform, this turns the whole body.
void ChaseAiBase::AimAt(const Transform& target) {
    if (!attackPoint) {
        return;
    }
    Vector3 at = target.position();
    if (std::abs(attackPoint->position().y - at.y) > kAimSlack) {
        at.y += aimUpward;
    }
    attackPoint->LookAt(at);
}

// ---------------------------------------------------------------------------
// Recoil

void ChaseAiBase::Flinch(Vector3 dir) {
    // A stable creature ignores the blow entirely, so an attack under way is not cancelled.
    if (stability) {
        return;
    }
    if (hurtVoice && status_ && status_->health > 0) {
        if (auto* source = GetComponent<AudioSource>()) {
            source->clip = hurtVoice;
            source->Play();
        }
    }
    // Works only during the cast wait. A shot already fired is not undone, and its delay runs to
    // the end.
    cancelAttack = true;
    if (const Transform* target = followTarget.Get()) {
        FaceFlat(target->position());
    }
    // Pushed away from the blow, level, for the length of the recoil.
    const Vector3 push = Flat(dir, 0);
    // A push without a level part becomes zero, since normalizing it would divide by zero. A blow
    // along (3, 5, 4) flattens to (3, 0, 4) and gives (0.6, 0, 0.8), which Update scales to 6
    // units a second.
    knock = glm::length2(push) > 1e-8f ? glm::normalize(push) : Vector3(0);
    if (gameObject().activeInHierarchy()) {
        StartCoroutine(KnockBack());
    }
    if (hurtAnimation) {
        PlayMove(hurtAnimation->name, true);
    }
    ShowSwimming();
    // A struck creature chases as soon as the recoil ends; without a target, Update drops it back
    // to Idle.
    followState = AIState::Moving;
}

// Recoil in two waits: the first ends the push, the second holds a fleeing creature before it runs
// on. The companion is looked up again after the waits because it may be gone by then.
Coroutine ChaseAiBase::KnockBack() {
    float savedMove = 0;
    flinch = true;
    if (PatrollingAiC* companion = companion_.Get(); companion && companion->Run) {
        companion->Run = false;
        savedMove = companion->moveDuration;
        companion->idleDuration = 2;
        // Zero doubles as a marker: if it is still zero after the waits, nobody has set a new leg
        // and the saved one is put back.
        companion->moveDuration = 0;
    }
    co_await WaitForSeconds(kFlinchTime);
    flinch = false;
    knock = Vector3(0);
    co_await WaitForSeconds(kFlightPause);
    // Nobody gave it a new leg meanwhile: the flight goes on.
    if (PatrollingAiC* companion = companion_.Get(); companion && companion->moveDuration == 0) {
        companion->Run = true;
        companion->moveDuration = savedMove;
        companion->idleDuration = 0;
    }
}

// ---------------------------------------------------------------------------
// Helpers

void ChaseAiBase::PlayMove(const std::string& name, bool atOnce) {
    if (useMecanim) {
        if (animator) {
            animator->Play(name);
        }
    } else if (Animation* clips = Legacy()) {
        // Only legacy clips tell the two ways of starting apart; the animator branch ignores
        // atOnce.
        if (atOnce) {
            clips->PlayQueued(name, QueueMode::PlayNow);
        } else {
            clips->Play(name);
        }
    }
}

void ChaseAiBase::ShowIdle() {
    if (useMecanim) {
        if (animator) {
            animator->SetBool("run", false);
        }
    } else if (Animation* clips = Legacy(); clips && idleAnimation) {
        clips->CrossFade(idleAnimation->name, kFade);
    }
}

void ChaseAiBase::ShowSwimming() {
    if (useMecanim) {
        if (animator) {
            animator->SetBool("run", true);
        }
    } else if (Animation* clips = Legacy(); clips && movingAnimation) {
        clips->CrossFade(movingAnimation->name, kFade);
    }
}

void ChaseAiBase::ShowCanvas(bool on) {
    Canvas* canvas = HealthCanvas.Get();
    if (!canvas) {
        return;
    }
    // FindClosest calls this on frame after frame, so the switches are touched only on a change.
    // The sound is compared on its own, as its state can differ from the canvas's.
    if (canvas->enabled() != on) {
        canvas->SetEnabled(on);
    }
    if (auto* sound = canvas->GetComponent<AudioSource>(); sound && sound->enabled() != on) {
        sound->SetEnabled(on);
    }
}

void ChaseAiBase::FaceFlat(Vector3 at) {
    const Vector3 here = transform().position();
    // A target straight above or below leaves no level direction to look along, so the creature
    // keeps its heading.
    if (glm::length2(Flat(at - here, 0)) > 1e-8f) {
        transform().LookAt(Flat(at, here.y));
    }
}

void ChaseAiBase::MoveBy(Vector3 step) {
    if (CharacterController* controller = controller_.Get()) {
        controller->Move(step);
    }
}

Animation* ChaseAiBase::Legacy() const {
    return legacy_.Get();
}

bool ChaseAiBase::StatusFrozen() const {
    const StatusC* status = status_.Get();
    return status && status->freeze;
}

bool ChaseAiBase::Damaged() const {
    const StatusC* status = status_.Get();
    return status && status->health < status->maxHealth;
}

}  // namespace tf
