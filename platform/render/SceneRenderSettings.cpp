/*
 * Carries a scene's fog, water, ambient light and sky from a component into the global
 * RenderSettings, which the drawing code reads. Reflect names the fields and Apply copies them, so
 * a new setting needs a line in both.
 */
#include "render/SceneRenderSettings.h"

#include "core/Core.h"
#include "render/Material.h"
#include "render/RenderSettings.h"

namespace tf {

void SceneRenderSettings::Reflect(TypeBuilder<SceneRenderSettings>& t) {
    TF_FIELD(t, fog);
    TF_FIELD(t, fogMode);
    TF_FIELD(t, fogColor);
    TF_FIELD(t, fogDensity);
    TF_FIELD(t, fogStartDistance);
    TF_FIELD(t, fogEndDistance);
    TF_FIELD(t, waterFog);
    TF_FIELD(t, waterLevel);
    TF_FIELD(t, waterFogColor);
    TF_FIELD(t, waterFogStart);
    TF_FIELD(t, waterFogEnd);
    TF_FIELD(t, ambientLight);
    TF_FIELD(t, skybox);
}
TF_REGISTER(SceneRenderSettings)

void SceneRenderSettings::Awake() {
    Apply();
}

// Overwrites all these globals, so of several such components the last applied wins. Later field
// changes take effect at the next call.
void SceneRenderSettings::Apply() const {
    RenderSettings::fog = fog;
    RenderSettings::fogMode = fogMode;
    RenderSettings::fogColor = fogColor;
    RenderSettings::fogDensity = fogDensity;
    RenderSettings::fogStartDistance = fogStartDistance;
    RenderSettings::fogEndDistance = fogEndDistance;
    RenderSettings::waterFog = waterFog;
    RenderSettings::waterLevel = waterLevel;
    RenderSettings::waterFogColor = waterFogColor;
    RenderSettings::waterFogStart = waterFogStart;
    RenderSettings::waterFogEnd = waterFogEnd;
    RenderSettings::ambientLight = ambientLight;
    // Cleared first, so an empty name drops the previous scene's sky.
    RenderSettings::skybox = nullptr;
    if (!skybox.empty()) {
        std::string error;
        RenderSettings::skybox = Material::LoadAsset(skybox, error);
        // A failed load is just logged; the skybox stays null and the default sky is drawn.
        if (!RenderSettings::skybox) {
            Log::Warning("render: sky material: " + error);
        }
    }
}

}  // namespace tf
