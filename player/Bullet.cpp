/*
 * Moves the object 0.1 units forward each frame, removes it after 10 seconds, and destroys both on
 * touching an object named "Cube".
 */
#include "player/Bullet.h"

namespace tf {

void Bullet::Reflect(TypeBuilder<Bullet>&) {}
TF_REGISTER(Bullet)

void Bullet::Start() {
    Destroy(&gameObject(), 10);
}

void Bullet::Update() {
    transform().SetPosition(transform().position() + transform().forward() * 0.1f);
}

void Bullet::OnTriggerEnter(Collider& other) {
    if (other.gameObject().name == "Cube") {
        Destroy(&other.gameObject());
        Destroy(&gameObject());
    }
}

}  // namespace tf
