/*
 * Start launches one coroutine that picks a tagged point, waits, places a copy of the enemy near
 * it and destroys its own object.
 */
#include "world/RespawnMonsterC.h"

namespace tf {

void RespawnMonsterC::Reflect(TypeBuilder<RespawnMonsterC>& t) {
    TF_FIELD(t, enemy);
    TF_FIELD(t, pointName);
    TF_FIELD(t, delay);
    TF_FIELD(t, randomPoint);
}
TF_REGISTER(RespawnMonsterC)

void RespawnMonsterC::Start() {
    StartCoroutine(Delay());
}

Coroutine RespawnMonsterC::Delay() {
    const auto points = GameObject::TaggedObjects(pointName);
    if (points.empty()) {
        Destroy(&gameObject(), delay + 1);
        co_return;
    }
    // The upper end is excluded: 3 points give index 0, 1 or 2.
    const Ref<GameObject> point =
        points[static_cast<size_t>(Random::Range(0, static_cast<int>(points.size())))];
    co_await WaitForSeconds(kSpawnWait);
    // Either object may have been destroyed during the wait, so both are tested only now.
    if (point && enemy) {
        const Vector3 offset(Random::Range(0.f, randomPoint), 0, Random::Range(0.f, randomPoint));
        const Transform& at = point->transform();
        if (GameObject* copy = Instantiate(*enemy, at.position() + offset, at.rotation())) {
            copy->name = enemy->name;
        }
    }
    Destroy(&gameObject(), delay);
}

}  // namespace tf
