/*
 * Registers the action list as a field and Invoke as an operation under its name.
 */
#include "world/OnBoxDestroy.h"

namespace tf {

void OnBoxDestroy::Reflect(TypeBuilder<OnBoxDestroy>& t) {
    TF_FIELD(t, OnDestroy);
    t.Op("Invoke", &OnBoxDestroy::Invoke);
}
TF_REGISTER(OnBoxDestroy)

}  // namespace tf
