/*
 * Keeps local position, rotation and scale per transform and derives world values by walking up
 * the parent links. World setters convert their argument into the parent's space and hand it to
 * the local setters, which stamp the subtree as changed. Parent pointers and child lists mirror
 * each other, so reparenting updates both sides, and sibling order is simply the order of the
 * child list.
 */
#include "core/Transform.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "core/Engine.h"
#include "core/GameObject.h"

namespace tf {

void Transform::Reflect(TypeBuilder<Transform>& t) {
    t.Property("localPosition", &Transform::localPosition, &Transform::SetLocalPosition);
    t.Property("localScale", &Transform::localScale, &Transform::SetLocalScale);
    t.Property("position", &Transform::position, &Transform::SetPosition);
    t.Property("eulerAngles", &Transform::eulerAngles, &Transform::SetEulerAngles);
}

void Transform::Changed() {
    // The early return relies on a stamped transform having a fully stamped subtree. SetParent
    // keeps this true by stamping a newly attached child together with its descendants.
    if (changeStamp_ == changeEpoch_) {
        return;  // stamped in this epoch already, and so is everything below
    }
    changeStamp_ = changeEpoch_;
    for (Transform* child : children_) {
        child->Changed();
    }
}

void Transform::SetLocalPosition(Vector3 local) {
    localPosition_ = local;
    Changed();
}

void Transform::SetLocalRotation(Quaternion local) {
    localRotation_ = local;
    Changed();
}

void Transform::SetLocalScale(Vector3 local) {
    localScale_ = local;
    Changed();
}

void Transform::SetLocalPose(Vector3 position, Quaternion rotation) {
    localPosition_ = position;
    localRotation_ = rotation;
    Changed();
}

Matrix4x4 Transform::localToWorldMatrix() const {
    // Read right to left: a point is scaled, then rotated, then moved. The parent's matrix goes on
    // the left so that it applies last.
    Matrix4x4 local = glm::translate(Matrix4x4(1.f), localPosition_) *
                      glm::mat4_cast(localRotation_) * glm::scale(Matrix4x4(1.f), localScale_);
    return parent_ ? parent_->localToWorldMatrix() * local : local;
}

Matrix4x4 Transform::worldToLocalMatrix() const {
    return glm::inverse(localToWorldMatrix());
}

Vector3 Transform::WorldPosition() const {
    // The parent is dereferenced unchecked; position() calls this only when there is one, and
    // WorldRotation() has the same precondition.
    return parent_->TransformPoint(localPosition_);
}

void Transform::SetPosition(Vector3 world) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(world) : world);
}

Quaternion Transform::WorldRotation() const {
    return parent_->rotation() * localRotation_;
}

void Transform::SetRotation(Quaternion world) {
    // The world rotation is parent * local, so the inverse of the parent's on the left leaves the
    // local part. Normalizing stops rounding errors from building up over repeated turns.
    SetLocalRotation(glm::normalize(parent_ ? glm::inverse(parent_->rotation()) * world : world));
}

Vector3 Transform::lossyScale() const {
    // Multiplies axis by axis and ignores rotation, so under a rotated, unevenly scaled parent it
    // only approximates the scale in the matrix.
    return parent_ ? parent_->lossyScale() * localScale_ : localScale_;
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    return Vector3(localToWorldMatrix() * Vector4(local, 1.f));
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    return Vector3(worldToLocalMatrix() * Vector4(world, 1.f));
}

void Transform::Translate(Vector3 delta, Space space) {
    SetPosition(position() + (space == Space::Self ? rotation() * delta : delta));
}

void Transform::Rotate(Vector3 eulerDegrees, Space space) {
    Quaternion q = Quat::Euler(eulerDegrees);
    if (space == Space::Self) {
        // Multiplying on the right turns about the object's own axes; the world case multiplies on
        // the left to turn about the world's axes.
        SetLocalRotation(glm::normalize(localRotation_ * q));
    } else {
        SetRotation(q * rotation());
    }
}

void Transform::Rotate(Vector3 axis, float degrees, Space space) {
    Quaternion q = Quat::AngleAxis(degrees, axis);
    if (space == Space::Self) {
        SetLocalRotation(glm::normalize(localRotation_ * q));
    } else {
        SetRotation(q * rotation());
    }
}

void Transform::RotateAround(Vector3 point, Vector3 axis, float degrees) {
    Quaternion q = Quat::AngleAxis(degrees, axis);
    // Swings the offset from the pivot, then turns the object by the same rotation, so it keeps
    // the same side towards the pivot.
    SetPosition(point + q * (position() - point));
    SetRotation(q * rotation());
}

void Transform::LookAt(Vector3 worldTarget, Vector3 worldUp) {
    Vector3 dir = worldTarget - position();
    // A target within about 1e-6 units gives no usable direction, so the rotation is left alone.
    if (glm::length2(dir) > 1e-12f) {
        SetRotation(Quat::LookRotation(dir, worldUp));
    }
}

void Transform::SetParent(Transform* parent, bool keepWorld) {
    if (parent == parent_) {
        return;
    }
    // Climbs from the new parent to its root; meeting this transform means the parent is itself or
    // one of its descendants, and the hierarchy is left unchanged.
    for (Transform* p = parent; p; p = p->parent_) {
        if (p == this) {
            return;  // would make a cycle
        }
    }
    // World values have to be read before relinking, because afterwards they would be computed
    // through the new parent.
    Vector3 worldPos = position();
    Quaternion worldRot = rotation();
    Vector3 worldScale = lossyScale();
    if (parent_) {
        std::erase(parent_->children_, this);
    }
    parent_ = parent;
    if (parent_) {
        parent_->children_.push_back(this);
    }
    if (keepWorld) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        // Divides the old world scale by the new parent's, per axis: a world scale of 2 under a
        // parent scaled 4 becomes 0.5 locally. A zero parent axis gives 0 instead of a division by
        // zero.
        Vector3 ps = parent_ ? parent_->lossyScale() : Vector3(1.f);
        localScale_ =
            Vector3(ps.x != 0 ? worldScale.x / ps.x : 0, ps.y != 0 ? worldScale.y / ps.y : 0,
                    ps.z != 0 ? worldScale.z / ps.z : 0);
    }
    // Needed even when the local values stay as they are, since a new parent moves the world pose.
    // The engine is told last, once both sides of the link agree.
    Changed();
    if (Engine* e = Engine::TryCurrent()) {
        e->Reparented(gameObject());
    }
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_) {
        t = t->parent_;
    }
    return *t;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) {
        return nullptr;
    }
    return children_[static_cast<size_t>(index)];
}

// Each pass matches one name among direct children, taking the first living match in sibling order
// without backtracking. An empty path returns this transform.
Transform* Transform::Find(std::string_view path) const {
    const Transform* at = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view name = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        const Transform* next = nullptr;
        for (Transform* c : at->children_) {
            if (c->gameObject().name == name && c->gameObject().IsAlive()) {
                next = c;
                break;
            }
        }
        if (!next) {
            return nullptr;
        }
        at = next;
    }
    return const_cast<Transform*>(at);
}

// A transform counts as a child of itself, because the walk starts here.
bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->parent_) {
        if (t == &other) {
            return true;
        }
    }
    return false;
}

int Transform::GetSiblingIndex() const {
    if (!parent_) {
        return 0;
    }
    auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
    return static_cast<int>(it - parent_->children_.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) {
        return;
    }
    auto& sib = parent_->children_;
    std::erase(sib, this);
    // Clamped after the removal, so the index refers to the list without this transform. With
    // three siblings, a huge index becomes 2, which inserts at the end.
    index = std::clamp(index, 0, static_cast<int>(sib.size()));
    sib.insert(sib.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    SetSiblingIndex(1 << 30);
}

void Transform::SetAsFirstSibling() {
    SetSiblingIndex(0);
}

void Transform::DetachChildren() {
    // Works on a copy because SetParent erases each child from children_ during the loop.
    std::vector<Transform*> kids = children_;
    for (Transform* c : kids) {
        c->SetParent(nullptr, true);
    }
}

}  // namespace tf
