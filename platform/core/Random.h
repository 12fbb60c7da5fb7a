#pragma once

#include <cstdint>
#include <random>

#include "core/Math.h"

namespace tf {

// The engine-wide random generator. Whole-number draws exclude the upper
// bound, real-number draws include both bounds. Seeded from the clock at
// start-up, or with InitState for repeatable runs.
class Random {
public:
    static void InitState(uint32_t seed);
    // a..b-1; a when b == a; for b < a, b+1..a (the range read the other way).
    static int Range(int a, int b);
    // [a, b], both ends reachable.
    static float Range(float a, float b);
    // [0, 1], both ends reachable.
    static float value();
    static Vector3 insideUnitSphere();
    static Vector3 onUnitSphere();
    static Vector2 insideUnitCircle();
    static Quaternion rotation();

    // Maps a raw 32-bit draw onto [0, 1] so that 0 and 2^32-1 land on the ends.
    static constexpr float UnitInclusive(uint32_t raw) {
        return static_cast<float>(static_cast<double>(raw) / 4294967295.0);
    }

private:
    static std::mt19937& Generator();
};

}  // namespace tf
