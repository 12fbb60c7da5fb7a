/*
 * Keeps enabled lights in a shared list and picks the first directional one from it.
 */
#include "render/Light.h"

#include "core/Core.h"
#include "render/EnabledList.h"

namespace tf {

void Light::Reflect(TypeBuilder<Light>& t) {
    TF_FIELD(t, type);
    TF_FIELD(t, color);
    TF_FIELD(t, intensity);
}
TF_REGISTER(Light)

Light* Light::FirstDirectional() {
    // The list is in enabling order, so a light switched off and on moves to the end.
    for (Light* l : EnabledList<Light>::All()) {
        if (l->type == LightType::Directional) {
            return l;
        }
    }
    return nullptr;
}

void Light::OnEnable() {
    EnabledList<Light>::Add(this);
}

void Light::OnDisable() {
    EnabledList<Light>::Remove(this);
}

}  // namespace tf
