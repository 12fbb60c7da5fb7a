/*
 * Builds each primitive solid and judges it by its triangles: whether the surface is closed, faces
 * outward and has the right size. Shapes pairs each builder with the volume of the ideal solid and
 * a core function from which outward is measured, and one test runs the whole table. That test
 * checks the index range first, because ClosedAndConsistent and SignedVolume look vertices up
 * without bounds checks. The last two tests cover dimensions and the segment limits.
 */
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "render/model/Primitives.h"

using namespace tf;

namespace {

using Key = std::array<float, 3>;

// Positions are compared exactly, without a tolerance. Vertices doubled for a seam or a hard edge
// must therefore have equal coordinates, or the mesh counts as open there.
Key KeyOf(Vector3 p) {
    return {p.x, p.y, p.z};
}

// Checks that every edge between welded positions is used once in each
// direction: the surface is closed and all its triangles wind the same way.
::testing::AssertionResult ClosedAndConsistent(const MeshData& m) {
    std::map<Key, int> ids;
    for (const Vertex& v : m.vertices) {
        // emplace leaves an existing entry alone, so vertices at one position share the id of the
        // first, and the ids run from 0 without gaps.
        ids.emplace(KeyOf(v.position), static_cast<int>(ids.size()));
    }
    std::map<std::pair<int, int>, int> edges;
    // Written as t + 2 < size because size - 2 would wrap round to a huge number for an empty
    // mesh.
    for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
        int w[3];
        for (int k = 0; k < 3; ++k) {
            w[k] = ids[KeyOf(m.vertices[m.indices[t + static_cast<size_t>(k)]].position)];
        }
        // The ids are compared after welding, so this also catches triangles with three different
        // indices but two corners at one point, as can happen at a pole.
        if (w[0] == w[1] || w[1] == w[2] || w[0] == w[2]) {
            return ::testing::AssertionFailure() << "degenerate triangle " << t / 3;
        }
        for (int k = 0; k < 3; ++k) {
            // Triangle (0, 1, 2) adds 0-1, 1-2 and 2-0. A neighbour across 1-2 that winds the same
            // way adds 2-1.
            ++edges[{w[k], w[(k + 1) % 3]}];
        }
    }
    for (auto [edge, count] : edges) {
        auto reverse = edges.find({edge.second, edge.first});
        // A missing reverse is a hole. A count of 2 means that two triangles run along the edge in
        // the same direction, so one of them is flipped.
        if (count != 1 || reverse == edges.end() || reverse->second != 1) {
            return ::testing::AssertionFailure()
                   << "edge " << edge.first << "-" << edge.second << " used " << count
                   << " times, reversed " << (reverse == edges.end() ? 0 : reverse->second)
                   << " times";
        }
    }
    return ::testing::AssertionSuccess();
}

// Adds up the signed tetrahedra between the origin and each triangle. Dividing by 6 relies on
// FrontNormal having twice the triangle's area as its length. Triangles that face the origin
// subtract, so the sum also holds for a closed solid that does not contain the origin, such as the
// torus.
float SignedVolume(const MeshData& m) {
    float v = 0;
    for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
        const Vector3 a = m.vertices[m.indices[t]].position;
        const Vector3 b = m.vertices[m.indices[t + 1]].position;
        const Vector3 c = m.vertices[m.indices[t + 2]].position;
        // Positive when the front faces look out of the solid.
        v += glm::dot(FrontNormal(a, b, c), a) / 6.f;
    }
    return v;
}

// A volume of 0 means that there is no simple ideal to compare with, and the size check is
// skipped, as for both lofts.
struct ShapeCase {
    const char* name;
    std::function<MeshData()> build;
    float volume;  // of the ideal solid, for a loose check of size
    // The point of the solid's "core" nearest p, from which outward is measured.
    std::function<Vector3(Vector3)> core;
};

Vector3 Center(Vector3) {
    return {0, 0, 0};
}

// The first number of a ring is its place along z and the second its full width, which gives the
// fish its length of 2 and width of 0.5. The fish closes to a point at both ends, while the hull
// ends in open rings that need caps.
const LoftRing kFishRings[] = {{0, 0, 0}, {0.5f, 0.4f, 0.3f}, {1.5f, 0.5f, 0.4f}, {2, 0, 0}};
const LoftRing kHullRings[] = {{0, 1, 0.6f, 0.1f}, {1, 1.2f, 0.7f}, {2, 0.6f, 0.5f, 0.05f}};

// Sizes are full extents, so the formulas halve them: the ellipsoid's half-axes are 0.5, 1 and
// 1.5. The capsule of height 3 is a cylinder of height 2 plus a sphere of radius 0.5; the short
// one, lower than its diameter, is expected to become just that sphere. The cone's core is raised
// to 0.5 because the origin lies in its base, where the outward test would give 0.
std::vector<ShapeCase> Shapes() {
    const float pi = Mathf::PI;
    return {
        {"box",
         [] {
             return Primitives::Box({1, 2, 3});
         },
         6.f, Center},
        {"ellipsoid",
         [] {
             return Primitives::Ellipsoid({1, 2, 3}, 16, 10);
         },
         4.f / 3.f * pi * 0.5f * 1.f * 1.5f, Center},
        {"capsule", [] { return Primitives::Capsule(1, 3, 16); },
         pi * 0.25f * 2.f + 4.f / 3.f * pi * 0.125f, Center},
        {"short capsule", [] { return Primitives::Capsule(1, 0.5f, 12); }, 4.f / 3.f * pi * 0.125f,
         Center},
        {"cylinder", [] { return Primitives::Cylinder(1, 2, 16); }, pi * 0.25f * 2.f, Center},
        {"cone", [] { return Primitives::Cone(1, 2, 16); }, pi * 0.25f * 2.f / 3.f,
         [](Vector3) { return Vector3(0, 0.5f, 0); }},
        {"torus", [] { return Primitives::Torus(2, 0.5f, 24, 8); }, 2.f * pi * pi * 1.f * 0.0625f,
         [](Vector3 p) {
             // The nearest point on the ring of radius 1 inside the tube. Measured from the
             // origin, the inner side of the torus would seem to face inwards.
             return Vec3::Normalized({p.x, 0, p.z});
         }},
        {"fish loft", [] { return Primitives::Loft(kFishRings, 12); }, 0.f,
         [](Vector3) { return Vector3(0, 0, 1); }},
        {"capped loft", [] { return Primitives::Loft(kHullRings, 12); }, 0.f,
         [](Vector3) { return Vector3(0, 0, 1); }},
    };
}

}  // namespace

TEST(ModelPrimitives, ClosedOutwardAndInRange) {
    for (const ShapeCase& c : Shapes()) {
        SCOPED_TRACE(c.name);
        const MeshData m = c.build();
        ASSERT_FALSE(m.empty());
        ASSERT_EQ(m.indices.size() % 3, 0u);
        for (uint32_t i : m.indices) {
            ASSERT_LT(i, m.vertices.size());
        }
        EXPECT_TRUE(ClosedAndConsistent(m));
        const float volume = SignedVolume(m);
        EXPECT_GT(volume, 0) << "faces wind inwards";
        if (c.volume > 0) {
            // Flat facets cut inside a curved surface: a 16-sided prism holds about 97% of its
            // cylinder. The 15% leaves room for that but not for a radius taken as a diameter.
            EXPECT_NEAR(volume, c.volume, c.volume * 0.15f);
        }
        for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
            const Vector3 a = m.vertices[m.indices[t]].position;
            const Vector3 b = m.vertices[m.indices[t + 1]].position;
            const Vector3 d = m.vertices[m.indices[t + 2]].position;
            const Vector3 mid = (a + b + d) / 3.f;
            // The volume is only a total, so each triangle is also tested by itself, from its
            // middle.
            ASSERT_GT(glm::dot(FrontNormal(a, b, d), mid - c.core(mid)), 0)
                << "triangle " << t / 3 << " faces inwards";
        }
        for (const Vertex& v : m.vertices) {
            ASSERT_NEAR(glm::length(v.normal), 1.f, 1e-4f);
            // Vertex normals are stored apart from the winding, so they can point inwards even
            // where the faces are right.
            ASSERT_GT(glm::dot(v.normal, v.position - c.core(v.position)), 0)
                << "normal at " << v.position.x << "," << v.position.y << "," << v.position.z;
            ASSERT_TRUE(v.uv.x >= 0 && v.uv.x <= 1 && v.uv.y >= 0 && v.uv.y <= 1);
        }
    }
}

TEST(ModelPrimitives, SizesAndBounds) {
    const MeshData box = Primitives::Box({1, 2, 3});
    EXPECT_EQ(box.bounds.size(), Vector3(1, 2, 3));
    // Six faces of two triangles each.
    EXPECT_EQ(box.triangleCount(), 12u);
    // A cone stands on its base at y = 0.
    const MeshData cone = Primitives::Cone(1, 2);
    EXPECT_FLOAT_EQ(cone.bounds.min().y, 0.f);
    EXPECT_FLOAT_EQ(cone.bounds.max().y, 2.f);
    // A capsule's height includes its caps.
    EXPECT_NEAR(Primitives::Capsule(1, 3).bounds.size().y, 3.f, 1e-5f);
    const MeshData fish = Primitives::Loft(kFishRings);
    EXPECT_FLOAT_EQ(fish.bounds.min().z, 0.f);
    EXPECT_FLOAT_EQ(fish.bounds.max().z, 2.f);
    EXPECT_NEAR(fish.bounds.size().x, 0.5f, 1e-5f);
    // Too few rings make nothing rather than a broken mesh.
    EXPECT_TRUE(Primitives::Loft(std::span(kFishRings, 1)).empty());
}

TEST(ModelPrimitives, SegmentsSetTheDetail) {
    // Only the segment argument differs, so the triangle count reflects it alone.
    EXPECT_LT(Primitives::Ellipsoid({1, 1, 1}, 8).triangleCount(),
              Primitives::Ellipsoid({1, 1, 1}, 24).triangleCount());
    // Requests beyond the limit are held to it.
    EXPECT_EQ(Primitives::Cylinder(1, 1, 1000).triangleCount(),
              Primitives::Cylinder(1, 1, Primitives::kMaxSegments).triangleCount());
}
