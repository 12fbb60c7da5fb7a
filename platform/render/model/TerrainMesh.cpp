#include "render/model/TerrainMesh.h"

#include <algorithm>
#include <vector>

namespace tf {
namespace {

// Grid indices kept along one side: every step-th sample and the last one.
std::vector<int> Samples(int resolution, int maxResolution) {
    const int cells = resolution - 1;
    const int maxCells = std::max(1, maxResolution - 1);
    const int step = (cells + maxCells - 1) / maxCells;
    std::vector<int> out;
    for (int i = 0; i < cells; i += step) {
        out.push_back(i);
    }
    out.push_back(cells);
    return out;
}

}  // namespace

MeshData TerrainMesh::Build(const TerrainData& data, int maxResolution) {
    MeshData mesh;
    const int rx = data.resolutionX, rz = data.resolutionZ;
    if (rx < 2 || rz < 2 ||
        data.heights.size() < static_cast<size_t>(rx) * static_cast<size_t>(rz)) {
        return mesh;
    }
    const std::vector<int> xs = Samples(rx, maxResolution);
    const std::vector<int> zs = Samples(rz, maxResolution);
    const float cellX = data.size.x / static_cast<float>(rx - 1);
    const float cellZ = data.size.z / static_cast<float>(rz - 1);
    mesh.vertices.reserve(xs.size() * zs.size());
    for (size_t zi = 0; zi < zs.size(); ++zi) {
        const int z = zs[zi];
        // Slopes from the neighbouring kept samples, so normals follow the
        // surface actually drawn.
        const int zLo = zs[zi > 0 ? zi - 1 : zi], zHi = zs[std::min(zi + 1, zs.size() - 1)];
        for (size_t xi = 0; xi < xs.size(); ++xi) {
            const int x = xs[xi];
            const int xLo = xs[xi > 0 ? xi - 1 : xi], xHi = xs[std::min(xi + 1, xs.size() - 1)];
            const float dhdx = (data.GetHeight(xHi, z) - data.GetHeight(xLo, z)) /
                               (static_cast<float>(xHi - xLo) * cellX);
            const float dhdz = (data.GetHeight(x, zHi) - data.GetHeight(x, zLo)) /
                               (static_cast<float>(zHi - zLo) * cellZ);
            Vertex v;
            v.position = {static_cast<float>(x) * cellX, data.GetHeight(x, z),
                          static_cast<float>(z) * cellZ};
            v.normal = Vec3::Normalized({-dhdx, 1.f, -dhdz});
            v.uv = {static_cast<float>(x) / static_cast<float>(rx - 1),
                    static_cast<float>(z) / static_cast<float>(rz - 1)};
            mesh.vertices.push_back(v);
        }
    }
    const auto cols = static_cast<uint32_t>(xs.size());
    mesh.indices.reserve((xs.size() - 1) * (zs.size() - 1) * 6);
    for (uint32_t z = 0; z + 1 < zs.size(); ++z) {
        for (uint32_t x = 0; x + 1 < cols; ++x) {
            const uint32_t a = z * cols + x;  // (x, z)
            const uint32_t b = a + 1;         // (x + 1, z)
            const uint32_t c = a + cols;      // (x, z + 1)
            const uint32_t d = c + 1;         // (x + 1, z + 1)
            // Split on the (x + 1, z)-(x, z + 1) diagonal; each triangle reads
            // counter-clockwise from above in the engine's left-handed axes.
            mesh.indices.insert(mesh.indices.end(), {a, b, c, b, d, c});
        }
    }
    mesh.RecalculateBounds();
    return mesh;
}

}  // namespace tf
