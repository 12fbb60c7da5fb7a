#include "world/Underwater.h"

#include "render/Camera.h"
#include "render/Material.h"
#include "render/RenderSettings.h"
#include "render/SceneRenderSettings.h"

namespace tf {

void Underwater::Reflect(TypeBuilder<Underwater>& t) {
    TF_FIELD(t, underwaterLevel);
    TF_FIELD(t, defaultFog);
    TF_FIELD(t, defaultFogColor);
    TF_FIELD(t, defaultFogDensity);
    TF_FIELD(t, defaultSkybox);
    TF_FIELD(t, noSkybox);
}
TF_REGISTER(Underwater)

void Underwater::Awake() {
    // The above-water look is the scene's own. Its SceneRenderSettings sets
    // it in its Awake, which may not have run yet when the camera comes
    // first in the scene: applying it here too makes the order not matter.
    if (auto* look = FindObjectOfType<SceneRenderSettings>(true)) {
        look->Apply();
    }
    defaultFog = RenderSettings::fog;
    defaultFogColor = RenderSettings::fogColor;
    defaultFogDensity = RenderSettings::fogDensity;
    defaultSkybox = RenderSettings::skybox;
}

void Underwater::Start() {
    if (auto* cam = GetComponent<Camera>()) {
        cam->backgroundColor = kWaterColor;
    }
}

bool Underwater::IsUnderwater() const {
    return transform().position().y < static_cast<float>(underwaterLevel);
}

void Underwater::Update() {
    if (IsUnderwater()) {
        RenderSettings::fog = true;
        RenderSettings::fogColor = kWaterFogColor;
        RenderSettings::fogDensity = kWaterFogDensity;
        RenderSettings::skybox = noSkybox;
    } else {
        RenderSettings::fog = defaultFog;
        RenderSettings::fogColor = defaultFogColor;
        RenderSettings::fogDensity = defaultFogDensity;
        RenderSettings::skybox = defaultSkybox;
    }
}

}  // namespace tf
