#pragma once

#include <string>

#include "core/Core.h"

namespace tf {

// A marked object on the minimap. The map shows the marker while isActive;
// hide() takes it off the map, show() puts it back.
class MapMarker : public Behaviour {
public:
    TF_COMPONENT(MapMarker, Behaviour)

    bool isActive = true;
    std::string markerSprite;  // sprite the renderer draws, empty for a plain dot
    Color markerColor{1, 1, 1, 1};
    float markerSize = 24;  // pixels on the map

    void hide() { isActive = false; }
    void show() { isActive = true; }
    // Shown on the map: marked active and on an object that is itself active.
    bool visibleOnMap() const { return isActive && isActiveAndEnabled(); }
};

}  // namespace tf
