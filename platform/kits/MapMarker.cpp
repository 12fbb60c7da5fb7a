#include "kits/MapMarker.h"

namespace tf {

void MapMarker::Reflect(TypeBuilder<MapMarker>& t) {
    t.Field("isActive", &MapMarker::isActive);
    t.Field("markerSprite", &MapMarker::markerSprite);
    t.Field("markerColor", &MapMarker::markerColor);
    t.Field("markerSize", &MapMarker::markerSize);
    t.Op("hide", &MapMarker::hide);
    t.Op("show", &MapMarker::show);
}
TF_REGISTER(MapMarker)

}  // namespace tf
