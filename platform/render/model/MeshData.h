#pragma once

#include <cstdint>
#include <vector>

#include "core/Math.h"
#include "physics/Bounds.h"

namespace tf {

struct Vertex {
    Vector3 position{0, 0, 0};
    Vector3 normal{0, 1, 0};
    Vector2 uv{0, 0};
};

// Triangles on the CPU, ready for the renderer to upload: every three
// indices make one triangle, counter-clockwise seen from its front in the
// engine's left-handed axes (+X right, +Y up, +Z forward). By the right-hand
// rule that is (b - a) x (c - a) pointing behind the triangle, so the front
// normal of corners a, b, c is FrontNormal(a, b, c).
inline Vector3 FrontNormal(Vector3 a, Vector3 b, Vector3 c) {
    return glm::cross(c - a, b - a);
}

struct MeshData {
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;
    Bounds bounds;  // of the vertex positions

    size_t triangleCount() const { return indices.size() / 3; }
    bool empty() const { return indices.empty(); }

    // Recomputes bounds from the vertex positions.
    void RecalculateBounds();
    // Appends another mesh, shifting its indices.
    void Append(const MeshData& other);
    // Moves every vertex through m (normals through its inverse transpose).
    void Transform(const glm::mat4& m);
};

}  // namespace tf
