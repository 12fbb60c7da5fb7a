#pragma once

#include "physics/Collider.h"
#include "physics/TerrainData.h"

namespace tf {

// The collision surface of a heightfield: terrainData, or when that is unset
// the data of the Terrain on the same object. Follows its object's position;
// center shifts it.
class TerrainCollider : public Collider {
public:
    TF_COMPONENT(TerrainCollider, Collider)
    Ref<TerrainData> terrainData;

    // The data the collider uses now.
    const TerrainData* data() const;

    ShapeDesc Describe(Vector3 scale) const override;
    std::unique_ptr<btCollisionShape> CreateShape(const ShapeDesc& desc) const override;
    bool axisAligned() const override { return true; }
};

}  // namespace tf
