#pragma once

#include "core/Component.h"
#include "core/Math.h"

namespace tf {

enum class LightType { Directional };
TF_ENUM_NAMES(LightType, "Directional")

// A light. The renderer uses the first enabled directional light, shining
// along its transform's forward; without one, a default sun from above.
class Light : public Behaviour {
public:
    TF_COMPONENT(Light, Behaviour)

    LightType type = LightType::Directional;
    Color color = Color::white();
    float intensity = 1;

    // The first enabled directional light on an active object, or null.
    static Light* FirstDirectional();

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace tf
