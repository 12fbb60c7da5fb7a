/*
 * Copies vectors, rotations and poses between the two libraries component by component, with no
 * change of axes or units.
 */
#pragma once

#include <LinearMath/btQuaternion.h>
#include <LinearMath/btTransform.h>
#include <LinearMath/btVector3.h>

#include "core/Math.h"

// Conversions between the engine's GLM maths and Bullet's.
namespace tf::bt {

inline btVector3 ToBt(Vector3 v) {
    return {v.x, v.y, v.z};
}
inline Vector3 ToTf(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline btQuaternion ToBt(const Quaternion& q) {
    return {q.x, q.y, q.z, q.w};
}
inline Quaternion ToTf(const btQuaternion& q) {
    // This constructor takes w first while btQuaternion takes it last, so the order differs from
    // ToBt on purpose.
    return Quaternion(q.w(), q.x(), q.y(), q.z());
}
inline btTransform Pose(Vector3 position, const Quaternion& rotation) {
    return btTransform(ToBt(rotation), ToBt(position));
}

}  // namespace tf::bt
