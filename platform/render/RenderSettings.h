#pragma once

#include "core/Math.h"
#include "core/Object.h"
#include "core/Reflection.h"

namespace tf {

class Material;

// How fog thickens with distance d. Linear: what is left of a surface's
// colour falls from 1 at fogStartDistance to 0 at fogEndDistance;
// Exponential: exp(-fogDensity * d); ExponentialSquared: exp(-(fogDensity * d)^2).
// The density applies to the two exponential modes only.
enum class FogMode : int { Linear = 1, Exponential = 2, ExponentialSquared = 3 };
// Names by value: no mode is 0.
TF_ENUM_NAMES(FogMode, "", "Linear", "Exponential", "ExponentialSquared")

// The look of the world the renderer draws: fog, ambient light, the sky.
// With waterFog on, a camera below waterLevel sees the water's own linear fog
// (clear up to waterFogStart, nothing left at waterFogEnd, the sky all
// waterFogColor) in place of the fog above: every camera, wherever it is,
// sees the air or the water it is in.
struct RenderSettings {
    static inline bool fog = false;
    static inline FogMode fogMode = FogMode::ExponentialSquared;
    static inline Color fogColor{0.5f, 0.5f, 0.5f, 1};
    static inline float fogDensity = 0.01f;
    static inline float fogStartDistance = 0;
    static inline float fogEndDistance = 300;
    static inline bool waterFog = false;
    static inline float waterLevel = 0;
    static inline Color waterFogColor{0.05f, 0.4f, 0.5f, 1};
    static inline float waterFogStart = 4;
    static inline float waterFogEnd = 70;
    static inline Color ambientLight{0.4f, 0.45f, 0.5f, 1};
    static inline Ref<Material> skybox;  // null: the default blue gradient

    static void Reset();
    // Whether a camera at this height is under the water's fog.
    static bool UnderWater(float cameraHeight) { return waterFog && cameraHeight < waterLevel; }
};

}  // namespace tf
