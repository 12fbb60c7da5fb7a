#pragma once

#include "core/Math.h"
#include "core/Object.h"

namespace tf {

class Material;

// The look of the world the renderer draws: fog, ambient light, the sky.
struct RenderSettings {
    static inline bool fog = false;
    static inline Color fogColor{0.5f, 0.5f, 0.5f, 1};
    // Exponential-squared fog: what is left of a surface's colour at distance
    // d is exp(-(fogDensity * d)^2).
    static inline float fogDensity = 0.01f;
    static inline Color ambientLight{0.4f, 0.45f, 0.5f, 1};
    static inline Ref<Material> skybox;  // null: the default blue gradient

    static void Reset();
};

}  // namespace tf
