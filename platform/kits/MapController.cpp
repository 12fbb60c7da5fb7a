/*
 * Converts world positions to map coordinates by centring on the player, turning by its heading
 * and scaling by the radius; height is ignored.
 */
#include "kits/MapController.h"

#include <cmath>

namespace tf {

Vector2 MapController::MapPoint(Vector3 world) const {
    Vector3 centre{0, 0, 0};
    float headingRadians = 0;
    if (Transform* p = player()) {
        centre = p->position();
        if (rotateWithPlayer) {
            Vector3 f = p->forward();
            // Measured from +z towards +x: a player facing +x has 90 degrees, so a point 50 units
            // ahead maps to (0, 0.5) at radius 100.
            headingRadians = std::atan2(f.x, f.z);
        }
    }
    float dx = world.x - centre.x;
    float dz = world.z - centre.z;
    // Turn the offset so that the player's heading points up the map.
    float c = std::cos(headingRadians);
    float s = std::sin(headingRadians);
    float rx = dx * c - dz * s;
    float rz = dx * s + dz * c;
    float scale = mapRadius > 0 ? 1.f / mapRadius : 0.f;
    return {rx * scale, rz * scale};
}

void MapController::Reflect(TypeBuilder<MapController>& t) {
    TF_FIELD(t, playerTransform);
    TF_FIELD(t, mapRadius);
    TF_FIELD(t, rotateWithPlayer);
}
TF_REGISTER(MapController)

}  // namespace tf
