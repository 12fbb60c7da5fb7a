#pragma once

#include "core/Core.h"

namespace tf {

class Material;

// The camera's under-water look: below underwaterLevel the world fades into
// blue fog under a sea-coloured sky; above it the scene's own fog and sky
// come back.
class Underwater : public Behaviour {
public:
    TF_COMPONENT(Underwater, Behaviour)

    int underwaterLevel = 7;
    // The scene's above-water look, read from RenderSettings when the
    // component wakes (see Awake).
    bool defaultFog = false;
    Color defaultFogColor{0.5f, 0.5f, 0.5f, 1};
    float defaultFogDensity = 0.01f;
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
