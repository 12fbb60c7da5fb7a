/*
 * Answers questions about a contact or hit by forwarding to the collider it names. Accessors
 * returning references need that collider to exist, while those returning pointers give null
 * without one.
 */
#include "physics/Collision.h"

#include "core/GameObject.h"
#include "physics/CharacterController.h"
#include "physics/Collider.h"
#include "physics/Physics.h"

namespace tf {

GameObject& Collision::gameObject() const {
    return collider->gameObject();
}

Transform& Collision::transform() const {
    return collider->transform();
}

GameObject& ControllerColliderHit::gameObject() const {
    return collider->gameObject();
}

Transform& ControllerColliderHit::transform() const {
    return collider->transform();
}

Rigidbody* ControllerColliderHit::rigidbody() const {
    // Looked up at the time of the call, unlike Collision, which stores its rigidbody.
    return collider ? collider->attachedRigidbody() : nullptr;
}

Transform* RaycastHit::transform() const {
    return collider ? &collider->transform() : nullptr;
}

Rigidbody* RaycastHit::rigidbody() const {
    return collider ? collider->attachedRigidbody() : nullptr;
}

}  // namespace tf
