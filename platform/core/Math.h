/*
 * Gives the engine its vector, rotation, colour and rectangle types, with stateless helpers
 * grouped in Vec3, Quat and Mathf. Public angles are in degrees and are turned into radians only
 * inside the functions. The Lerp family clamps t to 0..1, so it does not extrapolate. Helpers that
 * divide by a vector's length check for a tiny one first and return a plain fallback instead of
 * NaN. SmoothDamp is the one helper that carries state between calls, through a velocity the
 * caller owns.
 */
#pragma once

#include <algorithm>
#include <cmath>

#ifndef GLM_ENABLE_EXPERIMENTAL
#define GLM_ENABLE_EXPERIMENTAL
#endif
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/norm.hpp>
#include <glm/gtx/quaternion.hpp>

namespace tf {

// Left as GLM types so that maths reads naturally (a + b, a * 2.f, q * v).
using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4x4 = glm::mat4;

// A default Color is opaque black, equal to black(); clear() differs from it only in its alpha of
// 0.
struct Color {
    float r = 0, g = 0, b = 0, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    bool operator==(const Color&) const = default;

    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color red() { return {1, 0, 0, 1}; }
    static constexpr Color green() { return {0, 1, 0, 1}; }
    static constexpr Color blue() { return {0, 0, 1, 1}; }
    static constexpr Color yellow() { return {1, 0.92f, 0.016f, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
};

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    bool operator==(const Rect&) const = default;
    bool Contains(Vector2 p) const {
        // Low edges are inside and high edges outside, so rects sharing an edge do not both claim
        // a point on it: x 0 with width 10 holds 0 but not 10.
        return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height;
    }
};

// Unit directions in the engine's axes: +Y up, +Z forward, +X right.
namespace Vec3 {
inline constexpr Vector3 zero{0, 0, 0};
inline constexpr Vector3 one{1, 1, 1};
inline constexpr Vector3 up{0, 1, 0};
inline constexpr Vector3 down{0, -1, 0};
inline constexpr Vector3 forward{0, 0, 1};
inline constexpr Vector3 back{0, 0, -1};
inline constexpr Vector3 right{1, 0, 0};
inline constexpr Vector3 left{-1, 0, 0};

inline float Distance(Vector3 a, Vector3 b) {
    return glm::length(a - b);
}
inline float Magnitude(Vector3 v) {
    return glm::length(v);
}
inline float SqrMagnitude(Vector3 v) {
    return glm::length2(v);
}
inline float Dot(Vector3 a, Vector3 b) {
    return glm::dot(a, b);
}
inline Vector3 Cross(Vector3 a, Vector3 b) {
    return glm::cross(a, b);
}
// Unit vector, or zero for a (near) zero vector, as game code expects.
inline Vector3 Normalized(Vector3 v) {
    float len = glm::length(v);
    return len > 1e-5f ? v / len : zero;
}
inline Vector3 Lerp(Vector3 a, Vector3 b, float t) {
    return a + (b - a) * std::clamp(t, 0.f, 1.f);
}
inline Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDelta) {
    Vector3 d = target - current;
    float len = glm::length(d);
    // Lands exactly on the target once the step covers the distance, so callers can test for
    // arrival with ==. The second test keeps a negative maxDelta from dividing by a zero length.
    if (len <= maxDelta || len < 1e-9f) {
        return target;
    }
    return current + d / len * maxDelta;
}
inline Vector3 ClampMagnitude(Vector3 v, float max) {
    float len = glm::length(v);
    return len > max && len > 0 ? v / len * max : v;
}
// Angle between two vectors in degrees (0..180).
inline float Angle(Vector3 a, Vector3 b) {
    float denom = std::sqrt(glm::length2(a) * glm::length2(b));
    if (denom < 1e-15f) {
        return 0;
    }
    // Rounding can push the cosine of parallel vectors just past 1, where acos returns NaN, hence
    // the clamp.
    return glm::degrees(std::acos(std::clamp(glm::dot(a, b) / denom, -1.f, 1.f)));
}
inline Vector3 Scale(Vector3 a, Vector3 b) {
    return a * b;
}
inline Vector3 ProjectOnPlane(Vector3 v, Vector3 normal) {
    float n2 = glm::length2(normal);
    // Dividing by the squared length lets normal have any length: (1, 2, 3) on normal (0, 2, 0)
    // gives (1, 0, 3).
    return n2 < 1e-15f ? v : v - normal * (glm::dot(v, normal) / n2);
}
}  // namespace Vec3

namespace Quat {
// The constructor takes w first, so the 1 is the scalar part.
inline const Quaternion identity{1, 0, 0, 0};
// Rotation by Euler angles in degrees, applied z, then x, then y (the order
// scene files and game code use).
Quaternion Euler(float x, float y, float z);
inline Quaternion Euler(Vector3 e) {
    return Euler(e.x, e.y, e.z);
}
// Euler angles in degrees, each in [0, 360), that Euler() maps back to q.
Vector3 EulerAngles(const Quaternion& q);
Quaternion LookRotation(Vector3 forward, Vector3 up = Vec3::up);
Quaternion AngleAxis(float degrees, Vector3 axis);
Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees);
float Angle(const Quaternion& a, const Quaternion& b);
Quaternion FromToRotation(Vector3 from, Vector3 to);
inline Quaternion Inverse(const Quaternion& q) {
    return glm::inverse(q);
}
}  // namespace Quat

namespace Mathf {
inline constexpr float PI = 3.14159265358979f;
inline constexpr float Deg2Rad = PI / 180.f;
inline constexpr float Rad2Deg = 180.f / PI;
inline constexpr float Infinity = INFINITY;
// lo must not exceed hi; std::clamp is undefined otherwise.
inline float Clamp(float v, float lo, float hi) {
    return std::clamp(v, lo, hi);
}
inline int Clamp(int v, int lo, int hi) {
    return std::clamp(v, lo, hi);
}
inline float Clamp01(float v) {
    return std::clamp(v, 0.f, 1.f);
}
inline float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}
inline float InverseLerp(float a, float b, float v) {
    // Also works for a falling range: InverseLerp(10, 0, 2.5) is 0.75. Equal ends give 0 instead
    // of dividing by zero.
    return a != b ? Clamp01((v - a) / (b - a)) : 0.f;
}
inline float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) {
        return target;
    }
    return current + (target > current ? maxDelta : -maxDelta);
}
// Shortest signed difference between two angles in degrees.
inline float DeltaAngle(float current, float target) {
    // fmod keeps the sign of the difference, leaving d between -360 and 360, so one correction is
    // enough: 350 to 10 gives -340, then 20.
    float d = std::fmod(target - current, 360.f);
    if (d > 180.f) {
        d -= 360.f;
    } else if (d < -180.f) {
        d += 360.f;
    }
    return d;
}
inline float LerpAngle(float a, float b, float t) {
    // The result is not wrapped: halfway from 350 to 10 is 360, not 0.
    return a + DeltaAngle(a, b) * Clamp01(t);
}
inline float Repeat(float t, float length) {
    // floor rounds down, so negative input wraps upwards: Repeat(-1, 3) is 2, where fmod would
    // give -1. length must not be 0.
    return t - std::floor(t / length) * length;
}
inline float PingPong(float t, float length) {
    // Folds a doubled period into a triangle wave: with length 3, t = 4 stays 4 and comes back as
    // 2.
    t = Repeat(t, length * 2.f);
    return length - std::fabs(t - length);
}
inline float Sign(float v) {
    return v >= 0 ? 1.f : -1.f;
}
inline bool Approximately(float a, float b) {
    // The tolerance grows with the larger value, but never drops below 1e-6, so numbers near zero
    // can still match.
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1e-6f);
}
// Critically damped spring towards target. Pass the same velocity variable on each call, as it
// holds the motion between frames.
inline float SmoothDamp(float current, float target, float& velocity, float smoothTime,
                        float deltaTime) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.f / smoothTime;
    float x = omega * deltaTime;
    float e = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * e;
    return target + (change + temp) * e;
}
}  // namespace Mathf

}  // namespace tf
