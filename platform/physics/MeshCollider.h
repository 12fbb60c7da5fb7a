#pragma once

#include <vector>

#include "physics/Collider.h"

namespace tf {

// A static triangle mesh in the object's local space: vertices, and three
// vertex indices per triangle. The mesh is read when the collider joins the
// physics world and again after SetMesh; it cannot move with a dynamic rigid
// body (it may be static, or move with a kinematic one or a controller).
class MeshCollider : public Collider {
public:
    TF_COMPONENT(MeshCollider, Collider)
    std::vector<Vector3> vertices;
    std::vector<int> triangles;

    void SetMesh(std::vector<Vector3> newVertices, std::vector<int> newTriangles);

    ShapeDesc Describe(Vector3 scale) const override;
    std::unique_ptr<btCollisionShape> CreateShape(const ShapeDesc& desc) const override;

private:
    uint64_t version_ = 0;
};

}  // namespace tf
