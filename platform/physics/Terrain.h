#pragma once

#include <vector>

#include "core/Component.h"
#include "physics/TerrainData.h"

namespace tf {

// A heightfield placed at its object's position (rotation and scale do not
// apply). The most recently enabled terrain is Terrain::activeTerrain.
class Terrain : public Behaviour {
public:
    TF_COMPONENT(Terrain, Behaviour)
    Ref<TerrainData> terrainData;

    // World height of the terrain surface under (x, z) of a world point; the
    // y of the point does not matter. Outside the grid the nearest edge
    // counts; without data it is the terrain's own height.
    float SampleHeight(Vector3 worldPoint) const;
    Vector3 GetPosition() const;

    void OnEnable() override;
    void OnDisable() override;

    static inline Ref<Terrain> activeTerrain;
    // Enabled terrains, in the order they were enabled.
    static const std::vector<Ref<Terrain>>& activeTerrains();

private:
    static std::vector<Ref<Terrain>>& Enabled();
};

}  // namespace tf
