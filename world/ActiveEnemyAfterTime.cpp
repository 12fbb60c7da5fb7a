/*
 * Runs one repeating timer that wakes listed inactive objects, with i as the progress counter of
 * both modes. Start chooses the ordered or the random step once, so changing RandomEnemy later
 * does not alter a timer already running. Nothing here cancels the timer: once i reaches its
 * limit, further ticks return without waking anything.
 */
#include "world/ActiveEnemyAfterTime.h"

namespace tf {

void ActiveEnemyAfterTime::Reflect(TypeBuilder<ActiveEnemyAfterTime>& t) {
    TF_FIELD(t, Activetime);
    TF_FIELD(t, RandomEnemy);
    TF_FIELD(t, Enemy);
    TF_FIELD(t, i);
    t.Op("Spawn", &ActiveEnemyAfterTime::Spawn);
    t.Op("RandomSpawn", &ActiveEnemyAfterTime::RandomSpawn);
}
TF_REGISTER(ActiveEnemyAfterTime)

namespace {

bool Wake(const Ref<GameObject>& creature) {
    if (!creature || creature->activeSelf()) {
        return false;
    }
    creature->SetActive(true);
    return true;
}

}  // namespace

void ActiveEnemyAfterTime::Start() {
    if (Activetime <= 0) {
        Log::Warning("world: " + gameObject().name + ": Activetime must be above 0; waking none");
        return;
    }
    if (RandomEnemy) {
        InvokeRepeating([this] { RandomSpawn(); }, Activetime, Activetime);
    } else {
        InvokeRepeating([this] { Spawn(); }, Activetime, Activetime);
    }
}

void ActiveEnemyAfterTime::Spawn() {
    if (i < static_cast<int>(Enemy.size())) {
        Wake(Enemy[static_cast<size_t>(i)]);
        i += 1;  // an entry that was awake already or is gone uses up its tick
    }
}

void ActiveEnemyAfterTime::RandomSpawn() {
    if (i >= kRandomWakes || Enemy.empty()) {
        return;
    }
    const int pick = Random::Range(0, static_cast<int>(Enemy.size()));
    // A pick that is already awake or gone leaves i alone, so the next tick draws again.
    if (Wake(Enemy[static_cast<size_t>(pick)])) {
        i += 1;
    }
}

}  // namespace tf
