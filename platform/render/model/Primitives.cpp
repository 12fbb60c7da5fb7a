#include "render/model/Primitives.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <vector>

namespace tf::Primitives {
namespace {

constexpr float kTwoPi = 2.f * Mathf::PI;

int Segments(int requested, int fallback) {
    return std::clamp(requested > 0 ? requested : fallback, 3, kMaxSegments);
}

// A surface swept through rings of points: every ring has the same number of
// points going around, and consecutive rings are joined by quads (a triangle
// where one of them is a single point). Points that should be one point
// (the seam, the poles, the first and last ring of a closed sweep) are given
// the same coordinates, so smoothing by position joins them.
//
// By the right-hand rule, points go counter-clockwise around the direction
// in which the rings advance; the cross products then point outwards until
// Finish turns the triangles to the engine's winding.
struct Sheet {
    std::vector<std::vector<Vector3>> rings;
    bool wrap = false;  // the last ring joins the first (a torus)
    // v of each ring (0..1); empty spreads the rings evenly.
    std::vector<float> v;
};

bool IsPoint(const std::vector<Vector3>& ring) {
    return std::all_of(ring.begin(), ring.end(), [&](Vector3 p) { return p == ring.front(); });
}

using PositionKey = std::array<float, 3>;

void AddSheet(MeshData& mesh, const Sheet& sheet) {
    const int ringCount = static_cast<int>(sheet.rings.size());
    if (ringCount < 2) {
        return;
    }
    const int cols = static_cast<int>(sheet.rings.front().size());
    const int rows = sheet.wrap ? ringCount + 1 : ringCount;
    const auto base = static_cast<uint32_t>(mesh.vertices.size());
    std::vector<bool> point(static_cast<size_t>(ringCount));
    for (int i = 0; i < ringCount; ++i) {
        point[static_cast<size_t>(i)] = IsPoint(sheet.rings[static_cast<size_t>(i)]);
    }
    for (int i = 0; i < rows; ++i) {
        const auto& ring = sheet.rings[static_cast<size_t>(i % ringCount)];
        const bool isPoint = point[static_cast<size_t>(i % ringCount)];
        for (int j = 0; j <= cols; ++j) {
            Vertex v;
            v.position = ring[static_cast<size_t>(j % cols)];
            float u = static_cast<float>(j) / static_cast<float>(cols);
            if (isPoint) {
                u = std::min(1.f, (static_cast<float>(j) + 0.5f) / static_cast<float>(cols));
            }
            const float along = sheet.v.size() == static_cast<size_t>(rows)
                                    ? sheet.v[static_cast<size_t>(i)]
                                    : static_cast<float>(i) / static_cast<float>(rows - 1);
            v.uv = {u, along};
            mesh.vertices.push_back(v);
        }
    }
    auto at = [&](int i, int j) { return base + static_cast<uint32_t>(i * (cols + 1) + j); };
    const size_t firstIndex = mesh.indices.size();
    for (int i = 0; i + 1 < rows; ++i) {
        const bool lowPoint = point[static_cast<size_t>(i % ringCount)];
        const bool highPoint = point[static_cast<size_t>((i + 1) % ringCount)];
        if (lowPoint && highPoint) {
            continue;
        }
        for (int j = 0; j < cols; ++j) {
            const uint32_t a = at(i, j), b = at(i, j + 1), c = at(i + 1, j), d = at(i + 1, j + 1);
            if (lowPoint) {
                mesh.indices.insert(mesh.indices.end(), {a, d, c});
            } else if (highPoint) {
                mesh.indices.insert(mesh.indices.end(), {a, b, c});
            } else {
                mesh.indices.insert(mesh.indices.end(), {a, b, d, a, d, c});
            }
        }
    }
    // Smooth normals: area-weighted face normals summed over every copy of a
    // position, so seams and poles shade as one surface.
    std::map<PositionKey, Vector3> sums;
    for (size_t t = firstIndex; t + 2 < mesh.indices.size(); t += 3) {
        const Vector3 p0 = mesh.vertices[mesh.indices[t]].position;
        const Vector3 p1 = mesh.vertices[mesh.indices[t + 1]].position;
        const Vector3 p2 = mesh.vertices[mesh.indices[t + 2]].position;
        const Vector3 n = glm::cross(p1 - p0, p2 - p0);
        for (size_t k = 0; k < 3; ++k) {
            const Vector3 p = mesh.vertices[mesh.indices[t + k]].position;
            sums[{p.x, p.y, p.z}] += n;
        }
    }
    for (size_t v = base; v < mesh.vertices.size(); ++v) {
        const Vector3 p = mesh.vertices[v].position;
        auto it = sums.find({p.x, p.y, p.z});
        mesh.vertices[v].normal = it == sums.end() ? Vec3::up : Vec3::Normalized(it->second);
    }
}

// How a cap takes its uvs: projected flat onto the cap, or continuing the
// side's texture (a loft's end keeps the colour of the body around it).
struct CapUv {
    Vector3 uAxis, vAxis;
    float extent = 0;
    bool fromSide = false;
    float sideV = 0;
};

// A flat cap over a convex planar ring, facing along normal.
void AddCap(MeshData& mesh, const std::vector<Vector3>& ring, Vector3 center, Vector3 normal,
            const CapUv& uv) {
    const auto base = static_cast<uint32_t>(mesh.vertices.size());
    auto planarUv = [&](Vector3 p) {
        const Vector3 d = p - center;
        const float s = uv.extent > 0 ? 0.5f / uv.extent : 0.f;
        return Vector2(0.5f + glm::dot(d, uv.uAxis) * s, 0.5f + glm::dot(d, uv.vAxis) * s);
    };
    mesh.vertices.push_back(
        {center, normal, uv.fromSide ? Vector2(0.5f, uv.sideV) : Vector2(0.5f)});
    for (size_t j = 0; j < ring.size(); ++j) {
        const Vector2 sideUv(static_cast<float>(j) / static_cast<float>(ring.size()), uv.sideV);
        mesh.vertices.push_back({ring[j], normal, uv.fromSide ? sideUv : planarUv(ring[j])});
    }
    const auto n = static_cast<uint32_t>(ring.size());
    // The ring's own direction decides the winding that faces the normal.
    const bool forward =
        glm::dot(glm::cross(ring[0] - center, ring[1 % ring.size()] - center), normal) >= 0;
    for (uint32_t j = 0; j < n; ++j) {
        const uint32_t p = base + 1 + j, q = base + 1 + (j + 1) % n;
        if (forward) {
            mesh.indices.insert(mesh.indices.end(), {base, p, q});
        } else {
            mesh.indices.insert(mesh.indices.end(), {base, q, p});
        }
    }
}

// A horizontal ring around Y, counter-clockwise seen from above.
std::vector<Vector3> RingY(int cols, float y, float rx, float rz) {
    std::vector<Vector3> ring(static_cast<size_t>(cols));
    for (int j = 0; j < cols; ++j) {
        const float a = kTwoPi * static_cast<float>(j) / static_cast<float>(cols);
        ring[static_cast<size_t>(j)] = {std::cos(a) * rx, y, -std::sin(a) * rz};
    }
    if (rx == 0 && rz == 0) {
        std::fill(ring.begin(), ring.end(), Vector3(0, y, 0));
    }
    return ring;
}

// The shapes above are laid out with their cross products (b - a) x (c - a)
// pointing out of the solid. The engine's axes are left-handed (+X right,
// +Y up, +Z forward), where a triangle that reads counter-clockwise from
// outside, as the renderer's front faces do, has the opposite cross product:
// swap two corners of every triangle.
void FaceOutwards(MeshData& mesh) {
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        std::swap(mesh.indices[i + 1], mesh.indices[i + 2]);
    }
}

MeshData Finish(MeshData mesh) {
    FaceOutwards(mesh);
    mesh.RecalculateBounds();
    return mesh;
}

}  // namespace

MeshData Box(Vector3 size) {
    const Vector3 h = glm::abs(size) * 0.5f;
    MeshData mesh;
    // Each face: its normal and two axes with u x v = normal.
    struct Face {
        Vector3 n, u, v;
    };
    const Face faces[6] = {
        {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}}, {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
        {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}}, {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
        {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}},
    };
    for (const Face& f : faces) {
        const auto base = static_cast<uint32_t>(mesh.vertices.size());
        const Vector3 c = f.n * h, u = f.u * h, v = f.v * h;
        mesh.vertices.push_back({c - u - v, f.n, {0, 0}});
        mesh.vertices.push_back({c + u - v, f.n, {1, 0}});
        mesh.vertices.push_back({c + u + v, f.n, {1, 1}});
        mesh.vertices.push_back({c - u + v, f.n, {0, 1}});
        mesh.indices.insert(mesh.indices.end(),
                            {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    return Finish(std::move(mesh));
}

MeshData Ellipsoid(Vector3 size, int segments, int rings) {
    const int cols = Segments(segments, kDefaultSegments);
    const int rows = std::clamp(rings > 0 ? rings : cols / 2, 2, kMaxSegments);
    const Vector3 r = glm::abs(size) * 0.5f;
    Sheet sheet;
    for (int i = 0; i <= rows; ++i) {
        const float theta = Mathf::PI * static_cast<float>(i) / static_cast<float>(rows);
        const float s = (i == 0 || i == rows) ? 0.f : std::sin(theta);
        sheet.rings.push_back(RingY(cols, -std::cos(theta) * r.y, s * r.x, s * r.z));
    }
    MeshData mesh;
    AddSheet(mesh, sheet);
    return Finish(std::move(mesh));
}

MeshData Capsule(float diameter, float height, int segments, int rings) {
    const int cols = Segments(segments, kDefaultSegments);
    const int capRows = std::clamp(rings > 0 ? rings : cols / 4, 2, kMaxSegments);
    const float radius = std::abs(diameter) * 0.5f;
    const float half = std::max(0.f, std::abs(height) * 0.5f - radius);
    Sheet sheet;
    for (int k = 0; k <= capRows; ++k) {
        const float a = -Mathf::PI * 0.5f * (1.f - static_cast<float>(k) / capRows);
        const float rr = k == 0 ? 0.f : std::cos(a) * radius;
        sheet.rings.push_back(RingY(cols, -half + std::sin(a) * radius, rr, rr));
    }
    for (int k = half > 0 ? 0 : 1; k <= capRows; ++k) {
        const float a = Mathf::PI * 0.5f * static_cast<float>(k) / capRows;
        const float rr = k == capRows ? 0.f : std::cos(a) * radius;
        sheet.rings.push_back(RingY(cols, half + std::sin(a) * radius, rr, rr));
    }
    MeshData mesh;
    AddSheet(mesh, sheet);
    return Finish(std::move(mesh));
}

MeshData Cylinder(float diameter, float height, int segments) {
    const int cols = Segments(segments, kDefaultSegments);
    const float r = std::abs(diameter) * 0.5f, h = std::abs(height) * 0.5f;
    Sheet sheet;
    sheet.rings.push_back(RingY(cols, -h, r, r));
    sheet.rings.push_back(RingY(cols, h, r, r));
    MeshData mesh;
    AddSheet(mesh, sheet);
    AddCap(mesh, sheet.rings[0], {0, -h, 0}, Vec3::down, {Vec3::right, Vec3::forward, r});
    AddCap(mesh, sheet.rings[1], {0, h, 0}, Vec3::up, {Vec3::right, Vec3::back, r});
    return Finish(std::move(mesh));
}

MeshData Cone(float diameter, float height, int segments) {
    const int cols = Segments(segments, kDefaultSegments);
    const float r = std::abs(diameter) * 0.5f, h = std::abs(height);
    Sheet sheet;
    sheet.rings.push_back(RingY(cols, 0, r, r));
    sheet.rings.push_back(RingY(cols, h, 0, 0));
    MeshData mesh;
    AddSheet(mesh, sheet);
    AddCap(mesh, sheet.rings[0], {0, 0, 0}, Vec3::down, {Vec3::right, Vec3::forward, r});
    return Finish(std::move(mesh));
}

MeshData Torus(float majorDiameter, float tubeDiameter, int segments, int sides) {
    const int around = Segments(segments, 2 * kDefaultSegments);
    const int tube = Segments(sides > 0 ? sides : around / 3, kDefaultSegments / 2);
    const float R = std::abs(majorDiameter) * 0.5f, r = std::abs(tubeDiameter) * 0.5f;
    Sheet sheet;
    sheet.wrap = true;
    for (int i = 0; i < around; ++i) {
        const float a = kTwoPi * static_cast<float>(i) / static_cast<float>(around);
        const Vector3 out(std::cos(a), 0, -std::sin(a));
        std::vector<Vector3> ring(static_cast<size_t>(tube));
        for (int j = 0; j < tube; ++j) {
            const float b = kTwoPi * static_cast<float>(j) / static_cast<float>(tube);
            ring[static_cast<size_t>(j)] =
                out * (R + std::cos(b) * r) - Vec3::up * (std::sin(b) * r);
        }
        sheet.rings.push_back(std::move(ring));
    }
    MeshData mesh;
    AddSheet(mesh, sheet);
    return Finish(std::move(mesh));
}

MeshData Loft(std::span<const LoftRing> rings, int segments) {
    MeshData mesh;
    if (rings.size() < 2) {
        return mesh;
    }
    const int cols = Segments(segments, kDefaultSegments);
    Sheet sheet;
    // v follows z, so stripes along a body keep their width where rings are
    // spaced unevenly.
    const float z0 = rings.front().z;
    const float length = rings.back().z - z0;
    for (const LoftRing& lr : rings) {
        sheet.v.push_back(length > 0 ? Mathf::Clamp01((lr.z - z0) / length) : 0.f);
        std::vector<Vector3> ring(static_cast<size_t>(cols));
        const float rx = std::abs(lr.width) * 0.5f, ry = std::abs(lr.height) * 0.5f;
        for (int j = 0; j < cols; ++j) {
            // Starting under the belly keeps the texture seam out of sight.
            const float a =
                -Mathf::PI * 0.5f + kTwoPi * static_cast<float>(j) / static_cast<float>(cols);
            ring[static_cast<size_t>(j)] = {std::cos(a) * rx, lr.y + std::sin(a) * ry, lr.z};
        }
        if (rx == 0 && ry == 0) {
            std::fill(ring.begin(), ring.end(), Vector3(0, lr.y, lr.z));
        }
        sheet.rings.push_back(std::move(ring));
    }
    AddSheet(mesh, sheet);
    const LoftRing& first = rings.front();
    const LoftRing& last = rings.back();
    if (!IsPoint(sheet.rings.front())) {
        AddCap(mesh, sheet.rings.front(), {0, first.y, first.z}, Vec3::back,
               {Vec3::left, Vec3::up, 0, true, 0.f});
    }
    if (!IsPoint(sheet.rings.back())) {
        AddCap(mesh, sheet.rings.back(), {0, last.y, last.z}, Vec3::forward,
               {Vec3::right, Vec3::up, 0, true, 1.f});
    }
    return Finish(std::move(mesh));
}

}  // namespace tf::Primitives
