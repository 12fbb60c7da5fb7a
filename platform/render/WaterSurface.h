#pragma once

#include <span>

#include "core/Component.h"
#include "core/Math.h"

namespace tf {

// The sea's surface: a large gently moving plane at this object's height,
// translucent, drawn after solid things, seen from above and below.
class WaterSurface : public Behaviour {
public:
    TF_COMPONENT(WaterSurface, Behaviour)

    Color color{0.10f, 0.35f, 0.55f, 0.55f};
    float size = 2000;         // edge length in world units, centred on the object
    float waveHeight = 0.15f;  // amplitude of the ripple
    float waveSpeed = 1;       // how fast the ripple travels

    void OnEnable() override;
    void OnDisable() override;
    // Surfaces on active objects that are enabled.
    static std::span<WaterSurface* const> allSurfaces();
};

}  // namespace tf
