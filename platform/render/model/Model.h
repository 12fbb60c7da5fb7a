#pragma once

// A model is a small hierarchy of parts, each a generated primitive, read
// from content/models/<name>.json:
//
//   {"parts": [
//     {"name": "Body", "parent": null, "shape": "loft",
//      "rings": [[z, width, height], [z, width, height, yOffset], ...],
//      "position": [0, 0, 0], "rotation": [0, 0, 0], "scale": [1, 1, 1],
//      "color": [0.5, 0.55, 0.6], "slot": 0, "texture": "stripes_grey",
//      "segments": 12},
//     {"name": "Tail", "parent": "Body", "shape": "cone", "size": [..], ...}
//   ]}
//
// Every part names its parent by name (or null / absent for a root); a parent
// must come earlier in the list. "position", "rotation" (Euler degrees) and
// "scale" are the rest pose relative to the parent part; the mesh is built in
// the part's own space, so a part rotates about its own origin (put a tail's
// origin at its root). An optional "offset" [x, y, z] moves the mesh inside
// the part's space without moving the pivot. Shapes and their size:
//   "box"       "size": [x, y, z] full extents, centred; flat faces
//   "ellipsoid" "size": [x, y, z] diameters, centred
//   "capsule"   "size": [diameter, height] along Y (height includes the caps)
//   "cylinder"  "size": [diameter, height] along Y, centred, closed
//   "cone"      "size": [diameter, height] along Y, base at y = 0, tip at +height
//   "torus"     "size": [majorDiameter, tubeDiameter] around Y
//   "loft"      "rings": [[z, width, height(, yOffset)], ...] along +Z (z
//               increasing) with elliptical cross-sections, closed at both
//               ends; a ring of zero width and height is a point. Texture u
//               goes round from under the belly, v from the first ring to the last.
// "segments" (3 to 64, default 12; 24 for a torus) is the number of
// subdivisions around a shape; for an ellipsoid or capsule a number "rings"
// is the number along it, for a torus the number around its tube. "color" is
// the part's colour (r, g, b(, a), default white); "slot" 0 is the body
// material, 1 the hair material; "texture" a procedural texture name
// (content/textures/), multiplied into the colour. Parts built alike (the same
// shape, size, rings, segments and offset) share one mesh.
//
// The animation clips of a family (content/clips/shark_*.json) drive parts
// by name, so every shark model has "Body", "Head", "Jaw" and "Tail".

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/Asset.h"
#include "core/JsonPath.h"
#include "core/Math.h"
#include "physics/Bounds.h"
#include "render/model/MeshData.h"

namespace tf {

class Pose;

struct ModelPart {
    std::string name;
    int parent = -1;  // index into Model::parts, always lower than this part's
    // Rest pose, relative to the parent part.
    Vector3 position{0, 0, 0};
    Quaternion rotation{1, 0, 0, 0};
    Vector3 scale{1, 1, 1};
    MeshData mesh;  // in the part's own space
    Color color = Color::white();
    int materialSlot = 0;  // 0 body, 1 hair
    std::string texture;   // procedural texture name or ""
    // Parts with the same mesh description share this index (0 up to
    // Model::meshCount()) so a renderer can upload each geometry once; -1
    // until Finish gives the part a mesh of its own.
    int meshId = -1;
};

class Model : public Asset {
public:
    std::vector<ModelPart> parts;

    static Ref<Model> LoadAsset(std::string_view name, std::string& error);
    static Ref<Model> Find(std::string_view name);
    // A model made in code (tests, generated content), replacing one of that name.
    static Model& Register(std::unique_ptr<Model> model);
    static void Unregister(std::string_view name);
    // Builds a model from a parsed document; throws LoadError naming the JSON path.
    static std::unique_ptr<Model> FromJson(const Json& doc, std::string name);

    // Index of the part of that name, or -1.
    int FindPart(std::string_view name) const;

    // Model-space matrix of each part: its rest pose with the pose's offsets
    // (position offset, rotation offset after the rest rotation, about the
    // part's own rest axes, scale factor) composed down the parent chain. A null pose gives the
    // rest pose. Does not allocate when out already has room for every part.
    void PoseMatrices(const Pose* pose, std::vector<glm::mat4>& out) const;

    // Bounds of every part's mesh at rest, in model space.
    const Bounds& bounds() const { return bounds_; }
    int triangleCount() const;
    // Number of distinct meshes (the largest meshId + 1).
    int meshCount() const { return meshCount_; }

    // Recomputes the bounds and gives parts without a mesh id their own, after
    // parts change in code.
    void Finish();

private:
    Bounds bounds_;
    int meshCount_ = 0;
};

}  // namespace tf
