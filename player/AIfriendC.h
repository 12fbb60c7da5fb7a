#pragma once

#include "core/Core.h"

namespace tf {

// The AI of a pet or friend that fights beside the shark: it keeps near its
// master, and when a creature tagged "Enemy" comes within detectRange of the
// master it swims at it and strikes with its attack template. While it is
// switched off, hits on the friend do not make it flinch.
class AIfriendC : public Behaviour {
public:
    TF_COMPONENT(AIfriendC, Behaviour)

    enum class FriendState { Idle = 0, FollowMaster = 1, Fight = 2 };

    Ref<Transform> master;        // whom the friend belongs to
    Ref<Transform> attackPrefab;  // the hit volume of one strike
    Ref<Transform> attackPoint;   // where strikes start; its own object when empty
    Ref<GameObject> target;       // the enemy it fights
    float detectRange = 12;       // around the master
    float startFollowDistance = 3;
    float masterDistance = 1.5f;
    float attackRange = 2;
    float attackDelay = 1.2f;   // seconds between strikes
    float speed = 4;            // units per second
    float scanInterval = 0.5f;  // seconds between looks for enemies
    FriendState state = FriendState::Idle;

    void Update() override;

private:
    void LookForEnemy();
    void Fight();
    void Follow();
    void SwimTowards(Vector3 point);
    float nextAttack_ = 0;
    float nextScan_ = 0;
};
TF_ENUM_NAMES(AIfriendC::FriendState, "Idle", "FollowMaster", "Fight")

}  // namespace tf
