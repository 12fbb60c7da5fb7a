#pragma once

#include "core/Core.h"
#include "render/RenderSettings.h"

namespace tf {

class Material;

// The camera's under-water look: below underwaterLevel the world fades into
// blue linear fog (clear for the first few units, gone at the end distance)
// under a sea-coloured sky, so the shark, creatures and sea floor stay
// readable for tens of units; above it the scene's own fog and sky come back.
// A scene whose look has water fog of its own (RenderSettings::waterFog) needs
// none of this: the camera leaves the look alone there.
class Underwater : public Behaviour {
public:
    TF_COMPONENT(Underwater, Behaviour)

    int underwaterLevel = 7;
    // The scene's above-water look, read from RenderSettings when the
    // component wakes (see Awake).
    bool defaultFog = false;
    FogMode defaultFogMode = FogMode::ExponentialSquared;
    Color defaultFogColor{0.5f, 0.5f, 0.5f, 1};
    float defaultFogDensity = 0.01f;
    float defaultFogStart = 0;
    float defaultFogEnd = 300;
    float waterFogStart = 4;  // under water: clear up to here
    float waterFogEnd = 70;   // under water: nothing seen past here
    Ref<Material> defaultSkybox;
    Ref<Material> noSkybox;  // the sky seen from under water

    static constexpr Color kWaterColor{0, 0.4f, 0.7f, 1};
    static constexpr Color kWaterFogColor{0, 0.4f, 0.7f, 0.6f};
    static constexpr float kWaterFogDensity = 1.5f;

    void Awake() override;
    void Start() override;
    void Update() override;

    bool IsUnderwater() const;
};

}  // namespace tf
