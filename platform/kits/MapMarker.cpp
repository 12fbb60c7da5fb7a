/*
 * Registers the marker's fields, and its hide and show methods as named operations.
 */
#include "kits/MapMarker.h"

namespace tf {

void MapMarker::Reflect(TypeBuilder<MapMarker>& t) {
    TF_FIELD(t, isActive);
    TF_FIELD(t, markerSprite);
    TF_FIELD(t, markerColor);
    TF_FIELD(t, markerSize);
    t.Op("hide", &MapMarker::hide);
    t.Op("show", &MapMarker::show);
}
TF_REGISTER(MapMarker)

}  // namespace tf
