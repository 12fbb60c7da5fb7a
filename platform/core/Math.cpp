/*
 * Builds, reads and blends rotations on top of glm, with angles in degrees at the interface and
 * radians inside. Directions and axes too short to normalize give the identity rather than NaN.
 */
#include "core/Math.h"

namespace tf::Quat {

Quaternion Euler(float x, float y, float z) {
    Quaternion qx = glm::angleAxis(glm::radians(x), Vec3::right);
    Quaternion qy = glm::angleAxis(glm::radians(y), Vec3::up);
    Quaternion qz = glm::angleAxis(glm::radians(z), Vec3::forward);
    // The rightmost factor acts first: a vector is turned about z, then x, then y. EulerAngles
    // depends on this order.
    return qy * qx * qz;
}

Vector3 EulerAngles(const Quaternion& q) {
    // Inverse of Euler(): R = Ry * Rx * Rz.
    glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // m[col][row]
    float sx = -m[2][1];
    // Rounding can push the sine slightly past 1, where asin returns NaN.
    sx = std::clamp(sx, -1.f, 1.f);
    float x = std::asin(sx);
    float y, z;
    if (std::fabs(sx) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Gimbal lock: put all of the remaining turn into y.
        y = std::atan2(-m[0][2], m[0][0]);
        // Here y and z turn about the same line and cannot be told apart: Euler(90, 30, 10) reads
        // back as (90, 20, 0).
        z = 0;
    }
    auto wrap = [](float rad) {
        float d = glm::degrees(rad);
        d = std::fmod(d, 360.f);
        if (d < 0) {
            d += 360.f;
        }
        // A tiny negative angle lands just below 360 after the shift and is reported as 0, while
        // -90 becomes 270.
        if (d >= 360.f - 1e-4f) {
            d = 0;
        }
        return d;
    };
    return {wrap(x), wrap(y), wrap(z)};
}

Quaternion LookRotation(Vector3 forward, Vector3 up) {
    if (glm::length2(forward) < 1e-12f) {
        return identity;
    }
    Vector3 f = glm::normalize(forward);
    Vector3 r = glm::cross(up, f);
    if (glm::length2(r) < 1e-12f) {
        // Looking straight along up: pick any right angle.
        r = glm::cross(std::fabs(f.x) < 0.9f ? Vec3::right : Vec3::forward, f);
        r = glm::cross(f, glm::cross(r, f));
    }
    r = glm::normalize(r);
    Vector3 u = glm::cross(f, r);
    // The columns are where the x, y and z axes end up, so z points along forward; up is only a
    // hint, replaced by the perpendicular u.
    glm::mat3 m(r, u, f);
    return glm::normalize(glm::quat_cast(m));
}

Quaternion AngleAxis(float degrees, Vector3 axis) {
    if (glm::length2(axis) < 1e-12f) {
        return identity;
    }
    return glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
}

Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) {
    return glm::slerp(a, b, std::clamp(t, 0.f, 1.f));
}

float Angle(const Quaternion& a, const Quaternion& b) {
    // q and -q are the same rotation, hence the absolute value. Rotations within about 0.16
    // degrees of each other count as equal.
    float d = std::min(std::fabs(glm::dot(a, b)), 1.f);
    return d > 1.f - 1e-6f ? 0.f : glm::degrees(std::acos(d) * 2.f);
}

Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees) {
    float angle = Angle(from, to);
    if (angle <= 0.f) {
        return to;
    }
    // With 90 degrees to go and maxDegrees at 30, the fraction is 1/3; the cap at 1 prevents
    // overshooting the target.
    return glm::slerp(from, to, std::min(1.f, maxDegrees / angle));
}

Quaternion FromToRotation(Vector3 from, Vector3 to) {
    if (glm::length2(from) < 1e-12f || glm::length2(to) < 1e-12f) {
        return identity;
    }
    return glm::rotation(glm::normalize(from), glm::normalize(to));
}

}  // namespace tf::Quat
