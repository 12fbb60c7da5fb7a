/*
 * Turns terrain data into a Bullet heightfield. Describe gives the measurements and offset,
 * CreateShape builds the shape from the same data, and both must derive the same height range or
 * the surface would sit off its place.
 */
#include "physics/TerrainCollider.h"

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>

#include "core/GameObject.h"
#include "physics/Terrain.h"

namespace tf {

namespace {
// A base class so that the heights are constructed before btHeightfieldTerrainShape, which keeps a
// pointer to them instead of copying.
struct HeightStorage {
    std::vector<float> heights;
};
// A heightfield that keeps its own copy of the heights (in world units).
class OwnedHeightfield : private HeightStorage, public btHeightfieldTerrainShape {
public:
    OwnedHeightfield(int nx, int nz, std::vector<float> h, float lo, float hi)
        : HeightStorage{std::move(h)},
          btHeightfieldTerrainShape(nx, nz, heights.data(), lo, hi, 1, false) {}
};
}  // namespace

void TerrainCollider::Reflect(TypeBuilder<TerrainCollider>& t) {
    TF_FIELD(t, terrainData);
}
TF_REGISTER(TerrainCollider)

const TerrainData* TerrainCollider::data() const {
    if (terrainData) {
        return terrainData.Get();
    }
    if (const Terrain* terrain = GetComponent<Terrain>()) {
        return terrain->terrainData.Get();
    }
    return nullptr;
}

ShapeDesc TerrainCollider::Describe(Vector3) const {
    ShapeDesc d;
    const TerrainData* td = data();
    // A grid needs two samples each way to have a cell; CreateShape also divides by the resolution
    // minus one.
    if (!td || td->resolutionX < 2 || td->resolutionZ < 2) {
        return d;
    }
    d.kind = ShapeDesc::Kind::Heightfield;
    d.source = td;
    // The source pointer stays the same when heights change, so the version tells the states
    // apart.
    d.version = td->version();
    d.dims = td->size;
    // Bullet centres a heightfield on its box; the grid starts at the origin.
    const float lo = td->minHeight();
    // Flat terrain has equal bounds; the margin gives its box some thickness.
    const float hi = std::max(td->maxHeight(), lo + 1e-3f);
    // A 100 by 100 terrain with heights from 0 to 20 gets the offset (50, 10, 50).
    d.offset = Vector3(td->size.x * 0.5f, (lo + hi) * 0.5f, td->size.z * 0.5f);
    return d;
}

std::unique_ptr<btCollisionShape> TerrainCollider::CreateShape(const ShapeDesc&) const {
    const TerrainData* td = data();
    if (!td) {
        return nullptr;
    }
    std::vector<float> h(td->heights.size());
    for (size_t i = 0; i < h.size(); ++i) {
        h[i] = td->heights[i] * td->size.y;
    }
    const float lo = td->minHeight();
    const float hi = std::max(td->maxHeight(), lo + 1e-3f);
    auto shape =
        std::make_unique<OwnedHeightfield>(td->resolutionX, td->resolutionZ, std::move(h), lo, hi);
    // Samples are one unit apart before scaling: 5 samples across 100 units scale by 25. Y stays 1
    // because the heights were already multiplied by size.y.
    shape->setLocalScaling(btVector3(td->size.x / static_cast<float>(td->resolutionX - 1), 1.f,
                                     td->size.z / static_cast<float>(td->resolutionZ - 1)));
    return shape;
}

}  // namespace tf
