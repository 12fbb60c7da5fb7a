#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "render/model/TerrainMesh.h"

using namespace tf;

namespace {

// A bumpy 9 x 7 grid over 40 x 30 m, 10 m high: no two cells alike, so a
// cell split the wrong way shows.
std::unique_ptr<TerrainData> Bumpy(int rx = 9, int rz = 7) {
    auto data = std::make_unique<TerrainData>();
    std::vector<float> heights;
    for (int z = 0; z < rz; ++z) {
        for (int x = 0; x < rx; ++x) {
            heights.push_back(0.5f + 0.4f * std::sin(x * 1.3f + z * 0.4f) * std::cos(z * 0.9f));
        }
    }
    data->Set({40, 10, 30}, rx, rz, heights);
    return data;
}

// The mesh's height under a point, from the triangle that covers it.
std::optional<float> MeshHeight(const MeshData& m, float x, float z) {
    for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
        const Vector3 a = m.vertices[m.indices[t]].position;
        const Vector3 b = m.vertices[m.indices[t + 1]].position;
        const Vector3 c = m.vertices[m.indices[t + 2]].position;
        const float d = (b.z - c.z) * (a.x - c.x) + (c.x - b.x) * (a.z - c.z);
        const float wa = ((b.z - c.z) * (x - c.x) + (c.x - b.x) * (z - c.z)) / d;
        const float wb = ((c.z - a.z) * (x - c.x) + (a.x - c.x) * (z - c.z)) / d;
        const float wc = 1 - wa - wb;
        if (wa >= -1e-5f && wb >= -1e-5f && wc >= -1e-5f) {
            return wa * a.y + wb * b.y + wc * c.y;
        }
    }
    return std::nullopt;
}

}  // namespace

TEST(ModelTerrain, SurfaceMatchesTheHeightfield) {
    auto data = Bumpy();
    const MeshData mesh = TerrainMesh::Build(*data);
    ASSERT_EQ(mesh.vertices.size(), 9u * 7u);
    ASSERT_EQ(mesh.triangleCount(), 8u * 6u * 2u);
    for (const Vertex& v : mesh.vertices) {
        EXPECT_NEAR(v.position.y, data->GetInterpolatedHeight(v.position.x, v.position.z), 1e-4f);
        EXPECT_GT(v.normal.y, 0.f);
        EXPECT_NEAR(v.uv.x, v.position.x / 40.f, 1e-5f);
        EXPECT_NEAR(v.uv.y, v.position.z / 30.f, 1e-5f);
    }
    // Between grid points too: the cells are split along the same diagonal.
    for (float x = 0.7f; x < 40; x += 3.1f) {
        for (float z = 0.3f; z < 30; z += 2.7f) {
            auto h = MeshHeight(mesh, x, z);
            ASSERT_TRUE(h) << x << "," << z;
            EXPECT_NEAR(*h, data->GetInterpolatedHeight(x, z), 1e-3f) << x << "," << z;
        }
    }
    // Every triangle's front faces up.
    for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        const Vector3 a = mesh.vertices[mesh.indices[t]].position;
        const Vector3 b = mesh.vertices[mesh.indices[t + 1]].position;
        const Vector3 c = mesh.vertices[mesh.indices[t + 2]].position;
        EXPECT_GT(FrontNormal(a, b, c).y, 0.f);
    }
    EXPECT_NEAR(mesh.bounds.size().x, 40.f, 1e-4f);
    EXPECT_NEAR(mesh.bounds.size().z, 30.f, 1e-4f);
}

TEST(ModelTerrain, SubsamplesLargeGridsKeepingTheEdges) {
    auto data = Bumpy(101, 40);
    const MeshData mesh = TerrainMesh::Build(*data, 33);
    // 100 cells in steps of 4 (25 + the last sample), 39 in steps of 2 (20 + the last).
    ASSERT_EQ(mesh.vertices.size(), 26u * 21u);
    EXPECT_NEAR(mesh.bounds.size().x, 40.f, 1e-4f);
    EXPECT_NEAR(mesh.bounds.size().z, 30.f, 1e-4f);
    for (const Vertex& v : mesh.vertices) {
        EXPECT_NEAR(v.position.y, data->GetInterpolatedHeight(v.position.x, v.position.z), 1e-4f);
    }
    // A grid without its heights draws nothing.
    TerrainData empty;
    EXPECT_TRUE(TerrainMesh::Build(empty).empty());
}
