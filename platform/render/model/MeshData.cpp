/*
 * Edits triangle meshes on the CPU. Append and Transform both end in RecalculateBounds, so the box
 * keeps matching the vertices they changed.
 */
#include "render/model/MeshData.h"

#include <algorithm>
#include <limits>

namespace tf {

void MeshData::RecalculateBounds() {
    if (vertices.empty()) {
        bounds = Bounds();
        return;
    }
    Vector3 lo(std::numeric_limits<float>::max());
    // lowest() is the most negative float; min() is the smallest positive one and would give a
    // wrong box for a mesh wholly below zero.
    Vector3 hi(std::numeric_limits<float>::lowest());
    for (const Vertex& v : vertices) {
        lo = glm::min(lo, v.position);
        hi = glm::max(hi, v.position);
    }
    bounds = Bounds((lo + hi) * 0.5f, hi - lo);
}

void MeshData::Append(const MeshData& other) {
    // Taken before the insert: with 4 vertices already here, the other mesh's index 0 becomes 4.
    const auto base = static_cast<uint32_t>(vertices.size());
    vertices.insert(vertices.end(), other.vertices.begin(), other.vertices.end());
    indices.reserve(indices.size() + other.indices.size());
    for (uint32_t i : other.indices) {
        indices.push_back(base + i);
    }
    RecalculateBounds();
}

void MeshData::Transform(const glm::mat4& m) {
    // The inverse transpose keeps normals perpendicular to their surface under uneven scale, but
    // not at unit length.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(m)));
    for (Vertex& v : vertices) {
        v.position = Vector3(m * glm::vec4(v.position, 1.f));
        v.normal = Vec3::Normalized(normalMatrix * v.normal);
    }
    // A mirroring transform turns the winding inside out; swap it back.
    if (glm::determinant(glm::mat3(m)) < 0) {
        for (size_t i = 0; i + 2 < indices.size(); i += 3) {
            std::swap(indices[i + 1], indices[i + 2]);
        }
    }
    RecalculateBounds();
}

}  // namespace tf
