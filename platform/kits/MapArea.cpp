/*
 * Places a flat rectangle in the world by passing its four local corners through the object's
 * transform, with size.y running along z.
 */
#include "kits/MapArea.h"

namespace tf {

std::array<Vector3, 4> MapArea::Corners() const {
    const Transform& t = transform();
    const float x = size.x * 0.5f, z = size.y * 0.5f;
    return {t.TransformPoint({-x, 0, -z}), t.TransformPoint({x, 0, -z}),
            t.TransformPoint({x, 0, z}), t.TransformPoint({-x, 0, z})};
}

void MapArea::Reflect(TypeBuilder<MapArea>& t) {
    TF_FIELD(t, size);
    TF_FIELD(t, color);
}
TF_REGISTER(MapArea)

}  // namespace tf
