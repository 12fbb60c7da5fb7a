/*
 * Turns a component's vertex and index vectors into a Bullet triangle mesh shape. Describe sums
 * the mesh up as a scale and a version number without reading the vertices; CreateShape then
 * checks the indices, bakes the described scale into a copy of the vertices and builds the shape
 * around it. The shape owns that copy, so later changes to the component's vectors do not reach
 * it.
 */
#include "physics/MeshCollider.h"

#include <btBulletCollisionCommon.h>

#include "core/GameObject.h"
#include "core/Log.h"

namespace tf {

namespace {
// The triangle arrays live in the shape that reads them.
struct MeshStorage {
    // array holds raw pointers into both vectors, so they are declared, and thus built, before it
    // and must not be resized afterwards.
    std::vector<btScalar> vertices;
    std::vector<int> indices;
    btTriangleIndexVertexArray array;
    MeshStorage(std::vector<btScalar> v, std::vector<int> i)
        : vertices(std::move(v)),
          indices(std::move(i)),
          array(static_cast<int>(indices.size() / 3), indices.data(), 3 * sizeof(int),
                static_cast<int>(vertices.size() / 3), vertices.data(), 3 * sizeof(btScalar)) {}
};
struct MeshStorageHolder {
    std::unique_ptr<MeshStorage> storage;
};
// The storage base comes first because bases are built in order and destroyed in reverse: the
// triangles exist when Bullet builds its tree from them, and outlive the shape.
class OwnedMeshShape : private MeshStorageHolder, public btBvhTriangleMeshShape {
public:
    explicit OwnedMeshShape(std::unique_ptr<MeshStorage> s)
        : MeshStorageHolder{std::move(s)}, btBvhTriangleMeshShape(&storage->array, true) {}
};
}  // namespace

void MeshCollider::Reflect(TypeBuilder<MeshCollider>& t) {
    TF_FIELD(t, vertices);
    TF_FIELD(t, triangles);
}
TF_REGISTER(MeshCollider)

void MeshCollider::SetMesh(std::vector<Vector3> newVertices, std::vector<int> newTriangles) {
    vertices = std::move(newVertices);
    triangles = std::move(newTriangles);
    ++version_;
}

ShapeDesc MeshCollider::Describe(Vector3 scale) const {
    ShapeDesc d;
    if (vertices.empty() || triangles.empty()) {
        return d;
    }
    d.kind = ShapeDesc::Kind::Mesh;
    d.dims = scale;
    d.source = this;
    // Mixing in the counts also catches direct edits that resize a vector. An edit that keeps both
    // sizes needs SetMesh to change the version.
    d.version = (version_ << 40) ^ (static_cast<uint64_t>(vertices.size()) << 20) ^
                static_cast<uint64_t>(triangles.size());
    return d;
}

std::unique_ptr<btCollisionShape> MeshCollider::CreateShape(const ShapeDesc& desc) const {
    auto fail = [&](const std::string& why) {
        Log::Error("physics: the mesh collider of \"" + gameObject().name + "\" " + why);
        return std::unique_ptr<btCollisionShape>();
    };
    if (triangles.size() % 3 != 0) {
        return fail("has " + std::to_string(triangles.size()) +
                    " triangle indices, not a multiple of 3");
    }
    const int count = static_cast<int>(vertices.size());
    for (size_t i = 0; i < triangles.size(); ++i) {
        // Bullet follows the indices without bounds checks. With 8 vertices, 0 to 7 pass and 8
        // fails.
        if (triangles[i] < 0 || triangles[i] >= count) {
            return fail("names vertex " + std::to_string(triangles[i]) + " at triangles[" +
                        std::to_string(i) + "], but has " + std::to_string(count) + " vertices");
        }
    }
    std::vector<btScalar> v;
    v.reserve(vertices.size() * 3);
    for (const Vector3& p : vertices) {
        const Vector3 s = p * desc.dims;
        v.push_back(s.x);
        v.push_back(s.y);
        v.push_back(s.z);
    }
    auto storage = std::make_unique<MeshStorage>(std::move(v), triangles);
    return std::make_unique<OwnedMeshShape>(std::move(storage));
}

}  // namespace tf
