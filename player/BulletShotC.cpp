#include "player/BulletShotC.h"

#include "physics/Rigidbody.h"
#include "player/BulletStatusC.h"

namespace tf {

void BulletShotC::Reflect(TypeBuilder<BulletShotC>& t) {
    t.Field("Speed", &BulletShotC::Speed);
    t.Field("relativeDirection", &BulletShotC::relativeDirection);
    t.Field("duration", &BulletShotC::duration);
    t.Field("shooterTag", &BulletShotC::shooterTag);
    t.Field("hitEffect", &BulletShotC::hitEffect);
}
TF_REGISTER(BulletShotC)

void BulletShotC::Start() {
    if (auto* status = GetComponent<BulletStatusC>()) {
        hitEffect = status->hitEffect;
    }
    if (auto* body = GetComponent<Rigidbody>()) {
        body->isKinematic = true;
    }
    Destroy(&gameObject(), duration);
}

void BulletShotC::Update() {
    const Vector3 dir = transform().rotation() * relativeDirection;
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
