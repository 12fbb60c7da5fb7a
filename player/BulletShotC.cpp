/*
 * Moves a projectile in a straight line each frame and destroys it after duration seconds, or
 * sooner when it touches an "Enemy", leaving the hit effect there.
 */
#include "player/BulletShotC.h"

#include "physics/Rigidbody.h"
#include "player/BulletStatusC.h"

namespace tf {

void BulletShotC::Reflect(TypeBuilder<BulletShotC>& t) {
    TF_FIELD(t, Speed);
    TF_FIELD(t, relativeDirection);
    TF_FIELD(t, duration);
    TF_FIELD(t, shooterTag);
    TF_FIELD(t, hitEffect);
}
TF_REGISTER(BulletShotC)

void BulletShotC::Start() {
    if (auto* status = GetComponent<BulletStatusC>()) {
        hitEffect = status->hitEffect;
    }
    if (auto* body = GetComponent<Rigidbody>()) {
        // Update moves the transform itself, so the body must not be driven by gravity or forces
        // as well.
        body->isKinematic = true;
    }
    Destroy(&gameObject(), duration);
}

void BulletShotC::Update() {
    const Vector3 dir = transform().rotation() * relativeDirection;
    // At Speed 20, a 0.02 second frame moves it 0.4 units.
    transform().SetPosition(transform().position() + dir * Speed * Time::deltaTime);
}

void BulletShotC::OnTriggerEnter(Collider& other) {
    if (!other.gameObject().CompareTag("Enemy")) {
        return;
    }
    if (hitEffect) {
        Instantiate(*hitEffect, other.transform().position(), other.transform().rotation());
    }
    Destroy(&gameObject());
}

}  // namespace tf
