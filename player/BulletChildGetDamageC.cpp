/*
 * Copies the total damage and shooter tag once, at start, from master's BulletStatusC to this
 * object's own; if either component is missing, nothing changes.
 */
#include "player/BulletChildGetDamageC.h"

#include "player/BulletStatusC.h"

namespace tf {

void BulletChildGetDamageC::Reflect(TypeBuilder<BulletChildGetDamageC>& t) {
    TF_FIELD(t, master);
}
TF_REGISTER(BulletChildGetDamageC)

void BulletChildGetDamageC::Start() {
    auto* own = GetComponent<BulletStatusC>();
    auto* parent = master ? master->GetComponent<BulletStatusC>() : nullptr;
    if (!own || !parent) {
        return;
    }
    own->totalDamage = parent->totalDamage;
    own->shooterTag = parent->shooterTag;
}

}  // namespace tf
