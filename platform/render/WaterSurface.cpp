#include "render/WaterSurface.h"

#include "core/Core.h"
#include "render/EnabledList.h"

namespace tf {

void WaterSurface::Reflect(TypeBuilder<WaterSurface>& t) {
    t.Field("color", &WaterSurface::color);
    t.Field("size", &WaterSurface::size);
    t.Field("waveHeight", &WaterSurface::waveHeight);
    t.Field("waveSpeed", &WaterSurface::waveSpeed);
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
