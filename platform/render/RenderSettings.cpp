/*
 * Puts the shared fog, water, ambient and sky settings back to the values their in-class
 * initialisers give, so a changed default has to be changed in both places.
 */
#include "render/RenderSettings.h"

#include "core/EngineStatics.h"

#include "render/Material.h"

namespace tf {

void RenderSettings::Reset() {
    fog = false;
    fogMode = FogMode::ExponentialSquared;
    fogColor = {0.5f, 0.5f, 0.5f, 1};
    fogDensity = 0.01f;
    fogStartDistance = 0;
    fogEndDistance = 300;
    waterFog = false;
    waterLevel = 0;
    waterFogColor = {0.05f, 0.4f, 0.5f, 1};
    waterFogStart = 4;
    waterFogEnd = 70;
    ambientLight = {0.4f, 0.45f, 0.5f, 1};
    skybox = nullptr;
}

}  // namespace tf

TF_ENGINE_RESET(&tf::RenderSettings::Reset)
