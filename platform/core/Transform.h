#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "core/Component.h"
#include "core/Math.h"

namespace tf {

enum class Space { Self, World };

// Position, rotation and scale of a game object, relative to its parent, and
// its place in the hierarchy. World values are computed from the chain of
// parents when asked for.
//
// Every change of the local values or of the parent stamps the transform and
// everything below it with the current change epoch, so code that keeps
// world poses of its own (the physics world) looks again only at transforms
// that changed since it last did.
class Transform final : public Component {
public:
    static constexpr std::string_view TypeName = "Transform";
    using ReflectBase = Component;
    // Scene files give a transform as the object's position, rotation and
    // scale; these let bot scripts and tools read and set it.
    static void Reflect(TypeBuilder<Transform>& t);

    Vector3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 local);
    Quaternion localRotation() const { return localRotation_; }
    void SetLocalRotation(Quaternion local);
    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(Vector3 local);
    // Position and rotation at once, with one change stamp.
    void SetLocalPose(Vector3 position, Quaternion rotation);

    // Roots (most moving things) answer from their own fields.
    Vector3 position() const { return parent_ ? WorldPosition() : localPosition_; }
    void SetPosition(Vector3 world);
    Quaternion rotation() const { return parent_ ? WorldRotation() : localRotation_; }
    void SetRotation(Quaternion world);
    Vector3 eulerAngles() const { return Quat::EulerAngles(rotation()); }
    void SetEulerAngles(Vector3 degrees) { SetRotation(Quat::Euler(degrees)); }
    Vector3 localEulerAngles() const { return Quat::EulerAngles(localRotation_); }
    void SetLocalEulerAngles(Vector3 degrees) { SetLocalRotation(Quat::Euler(degrees)); }
    Vector3 lossyScale() const;

    Vector3 forward() const { return rotation() * Vec3::forward; }
    Vector3 up() const { return rotation() * Vec3::up; }
    Vector3 right() const { return rotation() * Vec3::right; }
    // Turns the object so that its forward points along the given direction.
    void SetForward(Vector3 direction) { SetRotation(Quat::LookRotation(direction)); }

    Matrix4x4 localToWorldMatrix() const;
    Matrix4x4 worldToLocalMatrix() const;
    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    Vector3 TransformDirection(Vector3 local) const { return rotation() * local; }
    Vector3 InverseTransformDirection(Vector3 world) const {
        return glm::inverse(rotation()) * world;
    }

    void Translate(Vector3 delta, Space space = Space::Self);
    void Rotate(Vector3 eulerDegrees, Space space = Space::Self);
    void Rotate(Vector3 axis, float degrees, Space space = Space::Self);
    void RotateAround(Vector3 point, Vector3 axis, float degrees);
    void LookAt(Vector3 worldTarget, Vector3 worldUp = Vec3::up);
    void LookAt(const Transform& target, Vector3 worldUp = Vec3::up) {
        LookAt(target.position(), worldUp);
    }

    // Hierarchy.
    Transform* parent() const { return parent_; }
    // keepWorld keeps the world pose; otherwise the local values stay.
    void SetParent(Transform* parent, bool keepWorld = true);
    Transform& root();
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return children_; }
    // A child by name, or a path of names "Panel/Button" below this transform.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform& other) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    void DetachChildren();

    // Change tracking. changeStamp() is the epoch of the last change of the
    // world pose: of the local values, the parent, or any ancestor's.
    // NextChangeEpoch() starts a new epoch and returns the one that ends, so
    // a reader that keeps it sees exactly the transforms whose stamp is
    // greater at its next look. Epochs only grow, whichever engine runs.
    uint64_t changeStamp() const { return changeStamp_; }
    // For loops over many transforms: starts fetching the stamp from memory.
    void PrefetchChangeStamp() const { __builtin_prefetch(&changeStamp_); }
    static uint64_t NextChangeEpoch() { return changeEpoch_++; }

private:
    friend class GameObject;
    friend class Engine;
    // Stamps this transform and its subtree; a subtree already stamped in
    // this epoch is skipped, so a burst of changes costs one walk.
    void Changed();
    Vector3 WorldPosition() const;
    Quaternion WorldRotation() const;

    static inline uint64_t changeEpoch_ = 1;
    Vector3 localPosition_{0, 0, 0};
    Quaternion localRotation_{1, 0, 0, 0};
    Vector3 localScale_{1, 1, 1};
    uint64_t changeStamp_ = changeEpoch_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
};

}  // namespace tf
