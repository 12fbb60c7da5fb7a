#include "world/Underwater.h"

#include "render/Camera.h"
#include "render/Material.h"
#include "render/RenderSettings.h"
#include "render/SceneRenderSettings.h"

namespace tf {

void Underwater::Reflect(TypeBuilder<Underwater>& t) {
    TF_FIELD(t, underwaterLevel);
    TF_FIELD(t, defaultFog);
    TF_FIELD(t, defaultFogMode);
    TF_FIELD(t, defaultFogColor);
    TF_FIELD(t, defaultFogDensity);
    TF_FIELD(t, defaultFogStart);
    TF_FIELD(t, defaultFogEnd);
    TF_FIELD(t, waterFogStart);
    TF_FIELD(t, waterFogEnd);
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
    defaultFogMode = RenderSettings::fogMode;
    defaultFogColor = RenderSettings::fogColor;
    defaultFogDensity = RenderSettings::fogDensity;
    defaultFogStart = RenderSettings::fogStartDistance;
    defaultFogEnd = RenderSettings::fogEndDistance;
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
    if (RenderSettings::waterFog) {
        return;  // the scene's look gives every camera the water it is in
    }
    if (IsUnderwater()) {
        RenderSettings::fog = true;
        RenderSettings::fogMode = FogMode::Linear;
        RenderSettings::fogColor = kWaterFogColor;
        RenderSettings::fogDensity = kWaterFogDensity;
        RenderSettings::fogStartDistance = waterFogStart;
        RenderSettings::fogEndDistance = waterFogEnd;
        RenderSettings::skybox = noSkybox;
    } else {
        RenderSettings::fog = defaultFog;
        RenderSettings::fogMode = defaultFogMode;
        RenderSettings::fogColor = defaultFogColor;
        RenderSettings::fogDensity = defaultFogDensity;
        RenderSettings::fogStartDistance = defaultFogStart;
        RenderSettings::fogEndDistance = defaultFogEnd;
        RenderSettings::skybox = defaultSkybox;
    }
}

}  // namespace tf
