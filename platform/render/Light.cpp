#include "render/Light.h"

#include "core/Core.h"
#include "render/EnabledList.h"

namespace tf {

void Light::Reflect(TypeBuilder<Light>& t) {
    t.Field("type", &Light::type);
    t.Field("color", &Light::color);
    t.Field("intensity", &Light::intensity);
}
TF_REGISTER(Light)

Light* Light::FirstDirectional() {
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
