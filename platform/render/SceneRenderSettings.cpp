#include "render/SceneRenderSettings.h"

#include "core/Core.h"
#include "render/Material.h"
#include "render/RenderSettings.h"

namespace tf {

void SceneRenderSettings::Reflect(TypeBuilder<SceneRenderSettings>& t) {
    t.Field("fog", &SceneRenderSettings::fog);
    t.Field("fogColor", &SceneRenderSettings::fogColor);
    t.Field("fogDensity", &SceneRenderSettings::fogDensity);
    t.Field("ambientLight", &SceneRenderSettings::ambientLight);
    t.Field("skybox", &SceneRenderSettings::skybox);
}
TF_REGISTER(SceneRenderSettings)

void SceneRenderSettings::Awake() {
    Apply();
}

void SceneRenderSettings::Apply() const {
    RenderSettings::fog = fog;
    RenderSettings::fogColor = fogColor;
    RenderSettings::fogDensity = fogDensity;
    RenderSettings::ambientLight = ambientLight;
    RenderSettings::skybox = nullptr;
    if (!skybox.empty()) {
        std::string error;
        RenderSettings::skybox = Material::LoadAsset(skybox, error);
        if (!RenderSettings::skybox) {
            Log::Warning("render: sky material: " + error);
        }
    }
}

}  // namespace tf
