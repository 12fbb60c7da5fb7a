#pragma once

#include <array>

#include "core/Core.h"

namespace tf {

// A patch of the world the minimap paints under its markers (land, a reef,
// a deep channel), so the map shows the place's shape: a rectangle `size`
// wide (x) and long (z) on the object's transform, turning with it.
class MapArea : public Behaviour {
public:
    TF_COMPONENT(MapArea, Behaviour)

    Vector2 size{10, 10};  // world units along the object's x and z
    Color color{0.9f, 0.8f, 0.55f, 1};

    // The rectangle's corners in the world, in order around it.
    std::array<Vector3, 4> Corners() const;
};

}  // namespace tf
