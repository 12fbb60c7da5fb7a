#pragma once

#include <cstdint>

namespace tf {

// Frame time, written by the engine at the start of every frame (and during
// fixed steps, where deltaTime reads fixedDeltaTime).
struct Time {
    static constexpr float kMaxDeltaTime = 1.f / 3.f;

    static inline float deltaTime = 0;          // scaled seconds since the last frame
    static inline float unscaledDeltaTime = 0;  // real seconds since the last frame
    static inline float time = 0;               // scaled seconds since start-up
    static inline float unscaledTime = 0;       // real seconds since start-up
    static inline float fixedDeltaTime = 0.02f;
    static inline float timeScale = 1;  // 0 stops fixed steps and scaled waits
    static inline int64_t frameCount = 0;
    // Same as time/unscaledTime, but without float rounding for long sessions.
    static inline double timeAsDouble = 0;
    static inline double unscaledTimeAsDouble = 0;
    static inline float realtimeSinceStartup = 0;

    static void Reset() {
        deltaTime = unscaledDeltaTime = time = unscaledTime = 0;
        fixedDeltaTime = 0.02f;
        timeScale = 1;
        frameCount = 0;
        timeAsDouble = unscaledTimeAsDouble = 0;
        realtimeSinceStartup = 0;
    }
};

}  // namespace tf
