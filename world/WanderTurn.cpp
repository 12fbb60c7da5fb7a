#include "world/WanderTurn.h"

namespace tf {

namespace {
constexpr int kMaxPitch = 35;  // degrees down; up to one less up
}  // namespace

void TurnWanderer(Transform& t, float heading, bool keepPitch) {
    const Vector3 angles = t.eulerAngles();
    const float pitch =
        keepPitch ? angles.x : static_cast<float>(Random::Range(-kMaxPitch, kMaxPitch));
    t.SetEulerAngles({pitch, heading, angles.z});
}

}  // namespace tf
