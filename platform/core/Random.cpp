/*
 * Draws its random values from one shared Mersenne Twister. value() uses one raw draw, the float
 * Range() scales it, and the shape functions build on these. After InitState(), the same calls in
 * the same order therefore repeat the same results.
 */
#include "core/Random.h"

#include <chrono>

namespace tf {

std::mt19937& Random::Generator() {
    static std::mt19937 gen(static_cast<uint32_t>(
        std::chrono::high_resolution_clock::now().time_since_epoch().count()));
    return gen;
}

void Random::InitState(uint32_t seed) {
    Generator().seed(seed);
}

int Random::Range(int a, int b) {
    // Without this exit, equal bounds would give a span of 0 and a modulo by zero below.
    if (a == b) {
        return a;
    }
    int lo = a < b ? a : b + 1;
    int hi = a < b ? b - 1 : a;
    // Unbiased draw over [lo, hi] by rejection on the raw 32-bit stream.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(hi) - lo) + 1;
    // Largest multiple of span within 2^32: for span 3, only the raw value 4294967295 is redrawn.
    uint64_t limit = (uint64_t{1} << 32) - ((uint64_t{1} << 32) % span);
    uint64_t raw;
    do {
        raw = Generator()();
    } while (raw >= limit);
    return static_cast<int>(lo + static_cast<int64_t>(raw % span));
}

float Random::value() {
    return UnitInclusive(Generator()());
}

float Random::Range(float a, float b) {
    float t = value();
    return t >= 1.f ? b : a + (b - a) * t;
}

Vector3 Random::onUnitSphere() {
    // Uniform direction from a uniform height and angle.
    float z = Range(-1.f, 1.f);
    float phi = Range(0.f, 2.f * Mathf::PI);
    float r = std::sqrt(std::max(0.f, 1.f - z * z));
    return {r * std::cos(phi), r * std::sin(phi), z};
}

Vector3 Random::insideUnitSphere() {
    // Volume grows with the radius cubed, so without the cube root points would crowd the centre.
    return onUnitSphere() * std::cbrt(value());
}

Vector2 Random::insideUnitCircle() {
    float phi = Range(0.f, 2.f * Mathf::PI);
    float r = std::sqrt(value());
    return {r * std::cos(phi), r * std::sin(phi)};
}

Quaternion Random::rotation() {
    // Uniform random rotation (Shoemake).
    float u1 = value(), u2 = value() * 2.f * Mathf::PI, u3 = value() * 2.f * Mathf::PI;
    float s1 = std::sqrt(1.f - u1), s2 = std::sqrt(u1);
    return glm::normalize(
        Quaternion(s2 * std::cos(u3), s1 * std::sin(u2), s1 * std::cos(u2), s2 * std::sin(u3)));
}

}  // namespace tf
