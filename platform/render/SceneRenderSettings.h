#pragma once

#include <string>

#include "core/Component.h"
#include "core/Math.h"
#include "render/RenderSettings.h"

namespace tf {

// Sets the scene's look (RenderSettings) when it wakes, so that other
// components' Awake and Start already see it.
class SceneRenderSettings : public Behaviour {
public:
    TF_COMPONENT(SceneRenderSettings, Behaviour)

    bool fog = false;
    FogMode fogMode = FogMode::ExponentialSquared;
    Color fogColor{0.5f, 0.5f, 0.5f, 1};
    float fogDensity = 0.01f;    // exponential modes only
    float fogStartDistance = 0;  // linear mode only
    float fogEndDistance = 300;  // linear mode only
    // Below waterLevel: linear fog in waterFogColor from waterFogStart to
    // waterFogEnd, for any camera (see RenderSettings).
    bool waterFog = false;
    float waterLevel = 0;
    Color waterFogColor{0.05f, 0.4f, 0.5f, 1};
    float waterFogStart = 4;
    float waterFogEnd = 70;
    Color ambientLight{0.4f, 0.45f, 0.5f, 1};
    std::string skybox;  // material name; empty: the default sky

    void Awake() override;
    // Copies the fields into RenderSettings now.
    void Apply() const;
};

}  // namespace tf
