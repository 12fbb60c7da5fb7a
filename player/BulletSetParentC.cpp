/*
 * Ties an attack object to the shooter recorded in its BulletStatusC and destroys it after
 * duration seconds; touching a wall ends it sooner unless penetrate is set.
 */
#include "player/BulletSetParentC.h"

#include "player/BulletStatusC.h"

namespace tf {

void BulletSetParentC::Reflect(TypeBuilder<BulletSetParentC>& t) {
    TF_FIELD(t, duration);
    TF_FIELD(t, penetrate);
    TF_FIELD(t, hitEffect);
    TF_FIELD(t, setRotation);
    TF_FIELD(t, rotationSetTo);
}
TF_REGISTER(BulletSetParentC)

void BulletSetParentC::Start() {
    auto* status = GetComponent<BulletStatusC>();
    if (status) {
        hitEffect = status->hitEffect;
    }
    if (setRotation) {
        transform().SetRotation(Quat::Euler(rotationSetTo.x, rotationSetTo.y, rotationSetTo.z));
    }
    if (status && status->shooter) {
        Transform& owner = status->shooter->transform();
        transform().SetParent(&owner, true);
        // Parenting keeps the world position, and then only the world z is moved to the shooter's,
        // so x and y stay where the attack appeared.
        Vector3 p = transform().position();
        p.z = owner.position().z;
        transform().SetPosition(p);
    }
    Destroy(&gameObject(), duration);
}

void BulletSetParentC::OnTriggerEnter(Collider& other) {
    if (!other.gameObject().CompareTag("Wall") || penetrate) {
        return;
    }
    if (hitEffect) {
        Instantiate(*hitEffect, transform().position(), transform().rotation());
    }
    Destroy(&gameObject());
}

}  // namespace tf
