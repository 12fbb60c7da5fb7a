#pragma once

#include "physics/TerrainData.h"
#include "render/model/MeshData.h"

namespace tf {

// The drawable surface of a heightfield.
class TerrainMesh {
public:
    // Triangles over the terrain's grid in its local space (the origin at
    // its corner, x and z growing along the grid), smooth normals, uvs from
    // 0 to 1 over the whole terrain. Cells are split along the same diagonal
    // as TerrainData interpolates, so the surface drawn is the one the
    // collider presents. Grids finer than maxResolution samples per side
    // are subsampled (the last row and column are always kept).
    static MeshData Build(const TerrainData& data, int maxResolution = 129);
};

}  // namespace tf
