#pragma once

#include "core/Math.h"
#include "kits/MapArea.h"
#include "kits/MapController.h"
#include "kits/MapMarker.h"
#include "uidraw/DrawList.h"

namespace tf {

// The minimap: a round top-down map filling the circle inside box, the
// scene's MapAreas painted on it (cut to the circle), the tracked player as
// an arrow in the centre, every shown MapMarker at its map
// point (those beyond the edge sit on the rim), in the marker's colour and
// sprite. scale is surface pixels per canvas unit (marker sizes are canvas
// units).
void DrawMinimap(const MapController& map, const Box& box, float scale, DrawList& out);

// Where a marker's map point lands inside a map circle of this centre and
// radius (surface pixels, y down), kept inside the rim by the marker's own
// radius.
Vector2 MinimapMarkerPosition(Vector2 mapPoint, Vector2 centre, float radius, float markerRadius);

// Minimaps whose object has no RectTransform of its own draw in the
// screen's top-right corner, 300 reference units across.
void BuildFreeMinimaps(Vector2 surface, DrawList& out);
Box FreeMinimapBox(Vector2 surface);

}  // namespace tf
