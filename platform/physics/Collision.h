#pragma once

#include <cstdint>
#include <vector>

#include "core/Math.h"
#include "core/Object.h"

namespace tf {

class CharacterController;
class Collider;
class GameObject;
class Rigidbody;
class Transform;

// One point where two solid colliders touch, as seen from the receiving side:
// the normal points from the other collider towards this one.
struct ContactPoint {
    Vector3 point{0, 0, 0};
    Vector3 normal{0, 0, 0};
    float separation = 0;  // negative while the colliders overlap
    Ref<Collider> thisCollider;
    Ref<Collider> otherCollider;
};

// What OnCollisionEnter/OnCollisionExit receive: the other collider of a
// solid contact. Valid during the call; copy what you keep.
class Collision {
public:
    Ref<Collider> collider;    // the other collider
    Ref<Rigidbody> rigidbody;  // the rigid body the other collider moves with, if any
    // This body's velocity minus the other's at the moment of contact.
    Vector3 relativeVelocity{0, 0, 0};
    // Empty for OnCollisionExit.
    std::vector<ContactPoint> contacts;

    GameObject& gameObject() const;
    Transform& transform() const;
    int contactCount() const { return static_cast<int>(contacts.size()); }
    const ContactPoint& GetContact(int index) const {
        return contacts.at(static_cast<size_t>(index));
    }
};

// Which parts of a character controller's capsule touched something in the
// last Move: its lower hemisphere (Below), its upper one (Above), its sides.
enum class CollisionFlags : uint8_t { None = 0, Sides = 1, Above = 2, Below = 4 };
constexpr CollisionFlags operator|(CollisionFlags a, CollisionFlags b) {
    return static_cast<CollisionFlags>(static_cast<uint8_t>(a) | static_cast<uint8_t>(b));
}
constexpr CollisionFlags operator&(CollisionFlags a, CollisionFlags b) {
    return static_cast<CollisionFlags>(static_cast<uint8_t>(a) & static_cast<uint8_t>(b));
}
constexpr bool Any(CollisionFlags f) {
    return f != CollisionFlags::None;
}

// What OnControllerColliderHit receives: one collider that a character
// controller touched while moving.
class ControllerColliderHit {
public:
    Ref<CharacterController> controller;
    Ref<Collider> collider;  // the collider that was touched
    Vector3 point{0, 0, 0};
    Vector3 normal{0, 0, 0};         // of the touched surface, pointing towards the controller
    Vector3 moveDirection{0, 0, 0};  // unit direction of the Move that touched it
    float moveLength = 0;            // how far the controller travelled in that Move before it

    GameObject& gameObject() const;  // the touched collider's object
    Transform& transform() const;
    Rigidbody* rigidbody() const;  // the touched collider's rigid body, if any
};

}  // namespace tf
