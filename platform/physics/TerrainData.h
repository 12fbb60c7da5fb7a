#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/Asset.h"
#include "core/Math.h"

namespace tf {

// A heightfield: a grid of resolutionX by resolutionZ samples spread evenly
// over size.x by size.z world units, each sample a fraction 0..1 of size.y.
// Sample (x, z) sits at (x * size.x / (resolutionX - 1), h, z * size.z /
// (resolutionZ - 1)) from the terrain's origin.
//
// Content file content/terrain/<name>.json:
//   { "size": [x, y, z], "resolution": n | [nx, nz], "heights": [nx * nz numbers] }
// with the heights row by row, z = 0 first, x increasing along each row.
class TerrainData : public Asset {
public:
    Vector3 size{1, 1, 1};
    int resolutionX = 2;
    int resolutionZ = 2;
    std::vector<float> heights;  // fractions of size.y, resolutionX * resolutionZ of them

    // Height of sample (x, z) in world units above the terrain's origin;
    // indices are clamped to the grid.
    float GetHeight(int x, int z) const;
    // Height at a point given in world units from the terrain's origin
    // (clamped to the grid). Each grid cell is split into two triangles along
    // the diagonal from its (x + 1, z) corner to its (x, z + 1) corner, and the
    // height is interpolated on the triangle the point lies in: the same
    // surface the terrain collider presents.
    float GetInterpolatedHeight(float localX, float localZ) const;
    float minHeight() const;  // world units above the origin
    float maxHeight() const;
    // Bumped by Set so colliders rebuild.
    uint64_t version() const { return version_; }
    // Replaces the grid; heights must hold resolutionX * resolutionZ values.
    void Set(Vector3 newSize, int newResolutionX, int newResolutionZ,
             std::vector<float> newHeights);

    // The registry. Names map to content/terrain/<name>.json, read once and
    // kept; data made in code replaces data of the same name (its Refs then
    // read null).
    static Ref<TerrainData> LoadAsset(std::string_view name, std::string& error);
    static Ref<TerrainData> Find(std::string_view name);
    // Reads the JSON form above; throws LoadError naming the JSON path.
    static std::unique_ptr<TerrainData> Parse(std::string name, std::string_view json);
    static TerrainData& Create(std::string name, Vector3 size, int resolutionX, int resolutionZ,
                               std::vector<float> heights);
    static TerrainData& Register(std::unique_ptr<TerrainData> data);
    static void ClearRegistry();

private:
    uint64_t version_ = 1;
};

}  // namespace tf
