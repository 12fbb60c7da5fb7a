#pragma once

#include "core/Core.h"

namespace tf {

// The minimap kit's controller: the map is centred on, and turns with, the
// player it tracks. Switching its object off hides the whole map. Drawing is
// done by the renderer from this state and the scene's MapMarkers.
class MapController : public Behaviour {
public:
    TF_COMPONENT(MapController, Behaviour)

    Ref<Transform> playerTransform;  // the tracked player
    float mapRadius = 100;           // world units from the centre to the map's edge
    bool rotateWithPlayer = true;

    void SetPlayer(Transform* player) { playerTransform = Ref<Transform>(player); }
    Transform* player() const { return playerTransform.Get(); }

    // Where a world position lies on the map: (0, 0) is the centre (the
    // tracked player), (±1, ±1) the edges; +y is ahead of the player when the
    // map turns with it, north otherwise. Positions beyond the edge lie
    // outside -1..1. Without a tracked player the map is centred on the origin.
    Vector2 MapPoint(Vector3 world) const;
};

}  // namespace tf
