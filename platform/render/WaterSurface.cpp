/*
 * Publishes the sea's settings to the type system and keeps the list behind allSurfaces() current:
 * OnEnable adds the component and OnDisable takes it out again.
 */
#include "render/WaterSurface.h"

#include "core/Core.h"
#include "render/EnabledList.h"

namespace tf {

void WaterSurface::Reflect(TypeBuilder<WaterSurface>& t) {
    TF_FIELD(t, color);
    TF_FIELD(t, size);
    TF_FIELD(t, waveHeight);
    TF_FIELD(t, waveSpeed);
}
TF_REGISTER(WaterSurface)

void WaterSurface::OnEnable() {
    EnabledList<WaterSurface>::Add(this);
}

void WaterSurface::OnDisable() {
    EnabledList<WaterSurface>::Remove(this);
}

std::span<WaterSurface* const> WaterSurface::allSurfaces() {
    return EnabledList<WaterSurface>::All();
}

}  // namespace tf
