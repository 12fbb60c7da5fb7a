/*
 * Runs a companion that each frame either fights a target or follows its master. Update first
 * drops a target that is dead or too far from the master, looks for a new one at intervals, then
 * hands over to Fight or Follow, which both move through SwimTowards. Range is measured from the
 * master when choosing a target, but from the friend itself when striking.
 */
#include "player/AIfriendC.h"

#include "physics/CharacterController.h"
#include "player/BulletStatusC.h"
#include "player/GlobalConditionC.h"
#include "player/StatusC.h"

namespace tf {

void AIfriendC::Reflect(TypeBuilder<AIfriendC>& t) {
    TF_FIELD(t, master);
    TF_FIELD(t, attackPrefab);
    TF_FIELD(t, attackPoint);
    TF_FIELD(t, target);
    TF_FIELD(t, detectRange);
    TF_FIELD(t, startFollowDistance);
    TF_FIELD(t, masterDistance);
    TF_FIELD(t, attackRange);
    TF_FIELD(t, attackDelay);
    TF_FIELD(t, speed);
    TF_FIELD(t, scanInterval);
    TF_FIELD(t, state);
}
TF_REGISTER(AIfriendC)

namespace {

// A null object, one without a StatusC and one with no health left all count as dead.
bool Alive(const GameObject* go) {
    const auto* status = go ? go->GetComponent<StatusC>() : nullptr;
    return status && status->health > 0;
}

}  // namespace

void AIfriendC::Update() {
    if (!master || GlobalConditionC::freezeAll || Time::timeScale == 0) {
        return;
    }
    if (const auto* own = GetComponent<StatusC>(); own && own->freeze) {
        return;
    }
    // Alive is tested first because it rejects a null target, which the distance check would
    // dereference.
    if (!Alive(target.Get()) ||
        Vec3::Distance(target->transform().position(), master->position()) > detectRange) {
        target = nullptr;
    }
    if (!target && Time::time >= nextScan_) {
        nextScan_ = Time::time + scanInterval;
        LookForEnemy();
    }
    if (target) {
        state = FriendState::Fight;
        Fight();
    } else {
        Follow();
    }
}

// The living enemy nearest the master, within detectRange of it.
void AIfriendC::LookForEnemy() {
    float best = detectRange;
    for (const Ref<GameObject>& enemy : GameObject::FindGameObjectsWithTag("Enemy")) {
        if (!Alive(enemy.Get())) {
            continue;
        }
        const float d = Vec3::Distance(enemy->transform().position(), master->position());
        // An enemy exactly at detectRange counts, matching the test in Update that keeps it. On a
        // tie the later one wins.
        if (d <= best) {
            best = d;
            target = enemy;
        }
    }
}

void AIfriendC::Fight() {
    const Vector3 at = target->transform().position();
    transform().LookAt(at);
    if (Vec3::Distance(at, transform().position()) > attackRange) {
        SwimTowards(at);
        return;
    }
    if (!attackPrefab || Time::time < nextAttack_) {
        return;
    }
    // Strikes start at attackPoint but face the way the friend does, which LookAt has just turned
    // to the target.
    nextAttack_ = Time::time + attackDelay;
    const Transform& from = attackPoint ? *attackPoint : transform();
    GameObject* strike =
        Instantiate(attackPrefab->gameObject(), from.position(), transform().rotation(), nullptr);
    auto* bullet = strike ? strike->GetComponent<BulletStatusC>() : nullptr;
    if (bullet) {
        const auto* own = GetComponent<StatusC>();
        bullet->Setting(own ? own->addAtk : 1, own ? own->addMatk : 0, "Player", &gameObject());
    }
}

// Sets off once the master is startFollowDistance away, stops within masterDistance.
void AIfriendC::Follow() {
    const float d = Vec3::Distance(master->position(), transform().position());
    if (state != FriendState::FollowMaster) {
        // The gap between the two distances prevents jitter. With 3 and 1.5, a friend at 2 stays
        // idle if it was idle, but keeps swimming if it was following. After a fight, the start
        // distance decides.
        state = d >= startFollowDistance ? FriendState::FollowMaster : FriendState::Idle;
    }
    if (state != FriendState::FollowMaster) {
        return;
    }
    if (d <= masterDistance) {
        state = FriendState::Idle;
        return;
    }
    transform().LookAt(master->position());
    SwimTowards(master->position());
}

void AIfriendC::SwimTowards(Vector3 point) {
    // Scaled by frame time, so speed does not depend on frame rate: 4 units per second over 0.02
    // seconds is 0.08 units.
    const Vector3 step = Vec3::Normalized(point - transform().position()) * speed * Time::deltaTime;
    if (auto* body = GetComponent<CharacterController>()) {
        body->Move(step);
    } else {
        transform().Translate(step, Space::World);
    }
}

}  // namespace tf
