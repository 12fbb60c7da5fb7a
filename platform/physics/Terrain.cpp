/*
 * Keeps the list of enabled terrains and the active one in step as terrains come and go, and
 * answers height queries by moving a world point into the terrain's grid.
 */
#include "physics/Terrain.h"

#include "core/EngineStatics.h"

#include <algorithm>

#include "core/Transform.h"

namespace tf {

void Terrain::Reflect(TypeBuilder<Terrain>& t) {
    TF_FIELD(t, terrainData);
}
TF_REGISTER(Terrain)

std::vector<Ref<Terrain>>& Terrain::Enabled() {
    static std::vector<Ref<Terrain>> enabled;
    return enabled;
}

const std::vector<Ref<Terrain>>& Terrain::activeTerrains() {
    // A reference tests false once its terrain is gone, so such entries are dropped before callers
    // see the list.
    std::erase_if(Enabled(), [](const Ref<Terrain>& t) { return !t; });
    return Enabled();
}

void Terrain::OnEnable() {
    Enabled().push_back(this);
    activeTerrain = this;
}

void Terrain::OnDisable() {
    auto& list = Enabled();
    std::erase_if(list, [this](const Ref<Terrain>& t) { return !t || t == this; });
    if (activeTerrain == this) {
        // Dead references were erased above, so the last entry is the latest enabled terrain still
        // there.
        activeTerrain = list.empty() ? Ref<Terrain>() : list.back();
    }
}

Vector3 Terrain::GetPosition() const {
    return transform().position();
}

float Terrain::SampleHeight(Vector3 worldPoint) const {
    const Vector3 origin = GetPosition();
    const TerrainData* data = terrainData.Get();
    if (!data) {
        return origin.y;
    }
    // Only the position is subtracted: at origin x 10, world x 25 samples the grid at 15.
    return origin.y + data->GetInterpolatedHeight(worldPoint.x - origin.x, worldPoint.z - origin.z);
}

}  // namespace tf

TF_ENGINE_STATIC(tf::Terrain::activeTerrain)
