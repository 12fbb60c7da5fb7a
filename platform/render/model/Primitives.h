#pragma once

#include <span>

#include "core/Math.h"
#include "render/model/MeshData.h"

namespace tf {

// One cross-section of a lofted body: an ellipse width wide and height tall
// at z, its centre raised by y. A ring with no width and no height is a point
// (a snout or a tail tip).
struct LoftRing {
    float z = 0;
    float width = 0;
    float height = 0;
    float y = 0;
};

// Closed meshes generated on the CPU, centred on the origin unless noted,
// with front faces outside (see MeshData for the winding), smooth normals
// (flat for the box and for the flat caps) and uvs. segments counts the
// subdivisions around a shape; 0 takes a default suited to its size on screen.
namespace Primitives {

// size: full extents.
MeshData Box(Vector3 size);
// size: diameters along x, y, z. rings: subdivisions pole to pole (default segments / 2).
MeshData Ellipsoid(Vector3 size, int segments = 0, int rings = 0);
// Along Y; height includes both hemispherical caps (at least the diameter).
MeshData Capsule(float diameter, float height, int segments = 0, int rings = 0);
// Along Y, centred, with flat caps.
MeshData Cylinder(float diameter, float height, int segments = 0);
// Along Y: the base (a flat cap) at y = 0, the tip at y = height.
MeshData Cone(float diameter, float height, int segments = 0);
// Around Y: majorDiameter across the tube's centre line; sides: subdivisions
// around the tube (default segments / 3).
MeshData Torus(float majorDiameter, float tubeDiameter, int segments = 0, int sides = 0);
// Along +Z through the rings in order (z should increase); ends that are
// not points are closed with flat caps. Fewer than two rings give an empty mesh.
MeshData Loft(std::span<const LoftRing> rings, int segments = 0);

inline constexpr int kDefaultSegments = 12;
inline constexpr int kMaxSegments = 64;

}  // namespace Primitives
}  // namespace tf
