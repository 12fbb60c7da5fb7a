/*
 * Turns a parsed JSON document into a hierarchy of parts with generated meshes, and composes that
 * hierarchy into model-space matrices. FromJson reads the parts in order, checking each against
 * those already in the model, then calls Finish for the mesh count and the rest bounds. Bad input
 * throws LoadError with the JSON path of the offending value. The rule that ties it together is
 * that a parent's index is lower than its child's: reading enforces it, and PoseMatrices needs it
 * to work in a single pass.
 */
#include "render/model/Model.h"

#include <algorithm>
#include <limits>
#include <map>

#include <glm/gtc/matrix_transform.hpp>

#include "anim/DataReader.h"
#include "anim/Pose.h"
#include "core/AssetRegistry.h"
#include "render/model/Primitives.h"

namespace tf {
namespace {

using Registry = AssetRegistry<Model>;

// The fallback applies only when the key is absent. A key that is present but null, or an array of
// any length other than three, throws.
Vector3 ReadVector(const Json& j, std::string_view key, const JsonPath& p, Vector3 fallback) {
    auto it = j.find(std::string(key));
    if (it == j.end()) {
        return fallback;
    }
    JsonPath vp = p.Key(key);
    if (!it->is_array() || it->size() != 3) {
        throw LoadError(vp, "expected [x, y, z], got " + JsonKind(*it));
    }
    return {anim::AsNumber((*it)[0], vp.Index(0)), anim::AsNumber((*it)[1], vp.Index(1)),
            anim::AsNumber((*it)[2], vp.Index(2))};
}

Color ReadColor(const Json& j, const JsonPath& p) {
    auto it = j.find("color");
    if (it == j.end()) {
        return Color::white();
    }
    JsonPath cp = p.Key("color");
    if (!it->is_array() || it->size() < 3 || it->size() > 4) {
        throw LoadError(cp, "expected [r, g, b] or [r, g, b, a], got " + JsonKind(*it));
    }
    // Starting from ones leaves alpha at 1 when the array has only three numbers.
    float c[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < it->size(); ++i) {
        c[i] = anim::AsNumber((*it)[i], cp.Index(static_cast<int>(i)));
        if (c[i] < 0 || c[i] > 1) {
            throw LoadError(cp.Index(static_cast<int>(i)), "colour channels go from 0 to 1");
        }
    }
    return {c[0], c[1], c[2], c[3]};
}

// The size array of a shape: count positive numbers.
std::vector<float> ReadSize(const Json& j, const JsonPath& p, size_t count,
                            std::string_view meaning) {
    JsonPath sp = p.Key("size");
    auto it = j.find("size");
    if (it == j.end()) {
        throw LoadError(p, "missing \"size\" (" + std::string(meaning) + ")");
    }
    if (!it->is_array() || it->size() != count) {
        throw LoadError(sp, "expected " + std::string(meaning) + ", got " + JsonKind(*it));
    }
    std::vector<float> v;
    for (size_t i = 0; i < count; ++i) {
        float x = anim::AsNumber((*it)[i], sp.Index(static_cast<int>(i)));
        // Written as a negation so that NaN is rejected along with zero and negative sizes.
        if (!(x > 0)) {
            throw LoadError(sp.Index(static_cast<int>(i)), "sizes must be above 0");
        }
        v.push_back(x);
    }
    return v;
}

// Reads a loft's cross-sections. Zero width and height are allowed, since such a ring closes the
// loft to a point, while negative ones throw.
std::vector<LoftRing> ReadLoftRings(const Json& j, const JsonPath& p) {
    JsonPath rp = p.Key("rings");
    auto it = j.find("rings");
    if (it == j.end()) {
        throw LoadError(p, "missing \"rings\" (a loft's [z, width, height(, y)] cross-sections)");
    }
    if (!it->is_array() || it->size() < 2) {
        throw LoadError(rp, "a loft needs at least two rings, got " + JsonKind(*it));
    }
    std::vector<LoftRing> rings;
    for (size_t i = 0; i < it->size(); ++i) {
        JsonPath ep = rp.Index(static_cast<int>(i));
        const Json& r = (*it)[i];
        if (!r.is_array() || r.size() < 3 || r.size() > 4) {
            throw LoadError(ep, "expected a ring [z, width, height(, y)], got " + JsonKind(r));
        }
        LoftRing ring;
        ring.z = anim::AsNumber(r[0], ep.Index(0));
        ring.width = anim::AsNumber(r[1], ep.Index(1));
        ring.height = anim::AsNumber(r[2], ep.Index(2));
        ring.y = r.size() == 4 ? anim::AsNumber(r[3], ep.Index(3)) : 0.f;
        if (ring.width < 0 || ring.height < 0) {
            throw LoadError(ep, "ring width and height cannot be negative");
        }
        // z must rise strictly: after a ring at z = 1, another at z = 1 is refused, so no two
        // neighbouring rings lie in the same plane.
        if (!rings.empty() && !(ring.z > rings.back().z)) {
            throw LoadError(ep.Index(0), "ring z must increase along the loft");
        }
        rings.push_back(ring);
    }
    return rings;
}

// Checks the counts, then picks the generator by shape name. An absent "segments" is passed on as
// 0, whereas a number written in the document has to lie between 3 and kMaxSegments, so a written
// 0 throws.
MeshData BuildShape(const Json& j, const JsonPath& p) {
    const std::string shape = anim::RequireString(j, "shape", p);
    const int segments = anim::Integer(j, "segments", p, 0);
    if (anim::Has(j, "segments") && (segments < 3 || segments > Primitives::kMaxSegments)) {
        throw LoadError(p.Key("segments"),
                        "segments go from 3 to " + std::to_string(Primitives::kMaxSegments));
    }
    // Called only by the shapes that take "rings" as a count. For a loft the same key holds an
    // array of cross-sections, so it must not be read as an integer before the shape is known.
    auto ringCount = [&]() {
        if (!anim::Has(j, "rings")) {
            return 0;
        }
        int n = anim::Integer(j, "rings", p, 0);
        if (n < 2 || n > Primitives::kMaxSegments) {
            throw LoadError(p.Key("rings"),
                            "rings go from 2 to " + std::to_string(Primitives::kMaxSegments));
        }
        return n;
    };
    if (shape == "box") {
        auto s = ReadSize(j, p, 3, "[x, y, z]");
        return Primitives::Box({s[0], s[1], s[2]});
    }
    if (shape == "ellipsoid") {
        auto s = ReadSize(j, p, 3, "[x, y, z] diameters");
        return Primitives::Ellipsoid({s[0], s[1], s[2]}, segments, ringCount());
    }
    if (shape == "capsule") {
        auto s = ReadSize(j, p, 2, "[diameter, height]");
        return Primitives::Capsule(s[0], s[1], segments, ringCount());
    }
    if (shape == "cylinder") {
        auto s = ReadSize(j, p, 2, "[diameter, height]");
        return Primitives::Cylinder(s[0], s[1], segments);
    }
    if (shape == "cone") {
        auto s = ReadSize(j, p, 2, "[diameter, height]");
        return Primitives::Cone(s[0], s[1], segments);
    }
    if (shape == "torus") {
        auto s = ReadSize(j, p, 2, "[majorDiameter, tubeDiameter]");
        return Primitives::Torus(s[0], s[1], segments, ringCount());
    }
    if (shape == "loft") {
        auto rings = ReadLoftRings(j, p);
        return Primitives::Loft(rings, segments);
    }
    throw LoadError(
        p.Key("shape"),
        "unknown shape \"" + shape + "\" (box, ellipsoid, capsule, cylinder, cone, torus or loft)");
}

// What decides a part's geometry, so that parts built alike share one mesh.
std::string MeshKey(const Json& j) {
    // Only the keys that shape the vertices go in, so parts differing in colour, texture or rest
    // pose still share a mesh. Values are compared as written: an explicit "offset" of [0, 0, 0]
    // and no offset at all give two keys, hence two ids for equal geometry. A key that BuildShape
    // or the offset step starts to read must be added here, or different meshes would get one id.
    Json key = Json::object();
    for (const char* k : {"shape", "size", "rings", "segments", "offset"}) {
        if (auto it = j.find(k); it != j.end()) {
            key[k] = *it;
        }
    }
    return key.dump();
}

// The model passed in holds only the parts before this one. Looking names up in it therefore
// catches duplicates, and a part naming itself or a later part as its parent fails as unknown.
ModelPart ReadPart(const Json& j, const JsonPath& p, const Model& model) {
    anim::RequireObject(j, p);
    anim::OnlyKeys(j, p,
                   {"name", "parent", "shape", "size", "rings", "segments", "position", "rotation",
                    "scale", "offset", "color", "slot", "texture"});
    ModelPart part;
    part.name = anim::RequireString(j, "name", p);
    if (part.name.empty()) {
        throw LoadError(p.Key("name"), "a part needs a name");
    }
    if (model.FindPart(part.name) >= 0) {
        throw LoadError(p.Key("name"), "a second part named \"" + part.name + "\"");
    }
    // An absent or null parent leaves part.parent at -1, which marks a root.
    if (auto it = j.find("parent"); it != j.end() && !it->is_null()) {
        if (!it->is_string()) {
            throw LoadError(p.Key("parent"), "expected a part name or null, got " + JsonKind(*it));
        }
        part.parent = model.FindPart(it->get<std::string>());
        if (part.parent < 0) {
            throw LoadError(p.Key("parent"), "no earlier part named \"" + it->get<std::string>() +
                                                 "\" (a parent comes before its children)");
        }
    }
    part.position = ReadVector(j, "position", p, Vec3::zero);
    part.rotation = Quat::Euler(ReadVector(j, "rotation", p, Vec3::zero));
    part.scale = ReadVector(j, "scale", p, Vec3::one);
    part.color = ReadColor(j, p);
    part.materialSlot = anim::Integer(j, "slot", p, 0);
    if (part.materialSlot != 0 && part.materialSlot != 1) {
        throw LoadError(p.Key("slot"), "the material slot is 0 (body) or 1 (hair)");
    }
    part.texture = anim::String(j, "texture", p, "");
    part.mesh = BuildShape(j, p);
    const Vector3 offset = ReadVector(j, "offset", p, Vec3::zero);
    // The offset is baked into the vertices rather than added to part.position, so the part still
    // rotates about its own origin and its children do not move.
    if (offset != Vec3::zero) {
        part.mesh.Transform(glm::translate(glm::mat4(1.f), offset));
    }
    return part;
}

// Builds translation * rotation * scale directly. Multiplying the rotation's columns by the scale
// factors equals multiplying by a scale matrix on the right, so a vertex is scaled along the
// part's own axes first, then rotated, then moved.
glm::mat4 LocalMatrix(Vector3 position, const Quaternion& rotation, Vector3 scale) {
    glm::mat4 m = glm::mat4_cast(rotation);
    m[0] *= scale.x;
    m[1] *= scale.y;
    m[2] *= scale.z;
    m[3] = glm::vec4(position, 1.f);
    return m;
}

}  // namespace

std::unique_ptr<Model> Model::FromJson(const Json& doc, std::string name) {
    JsonPath root;
    anim::RequireObject(doc, root);
    anim::OnlyKeys(doc, root, {"parts"});
    auto model = std::make_unique<Model>();
    model->name = std::move(name);
    if (!anim::Has(doc, "parts")) {
        throw LoadError(root, "missing \"parts\"");
    }
    JsonPath pp = root.Key("parts");
    const Json& parts = doc["parts"];
    anim::RequireArray(parts, pp);
    if (parts.empty()) {
        throw LoadError(pp, "a model needs at least one part");
    }
    std::map<std::string, int> meshIds;
    for (size_t i = 0; i < parts.size(); ++i) {
        ModelPart part = ReadPart(parts[i], pp.Index(static_cast<int>(i)), *model);
        // The size is read before the insertion, so a new key gets the next free id, and a known
        // key keeps its old one. For parts keyed A, B, A the ids are 0, 1, 0: the third emplace
        // offers 2 but finds A already stored with 0.
        auto [it, added] = meshIds.emplace(MeshKey(parts[i]), static_cast<int>(meshIds.size()));
        part.meshId = it->second;
        // Added before the next entry is read, so that later parts can name this one as their
        // parent.
        model->parts.push_back(std::move(part));
    }
    model->Finish();
    return model;
}

Ref<Model> Model::LoadAsset(std::string_view name, std::string& error) {
    return Registry::Load(
        name, {"models", "model", "render"}, error,
        [](const Json& doc, std::string n) { return FromJson(doc, std::move(n)); });
}

Ref<Model> Model::Find(std::string_view name) {
    return Registry::Find(name);
}

Model& Model::Register(std::unique_ptr<Model> model) {
    return Registry::Register(std::move(model));
}

void Model::Unregister(std::string_view name) {
    Registry::Unregister(name);
}

// Scans from the front, so if parts built in code repeat a name, the first one is found.
int Model::FindPart(std::string_view partName) const {
    for (size_t i = 0; i < parts.size(); ++i) {
        if (parts[i].name == partName) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void Model::PoseMatrices(const Pose* pose, std::vector<glm::mat4>& out) const {
    out.resize(parts.size());
    for (size_t i = 0; i < parts.size(); ++i) {
        const ModelPart& part = parts[i];
        Vector3 position = part.position;
        Quaternion rotation = part.rotation;
        Vector3 scale = part.scale;
        if (pose) {
            if (const PartPose* pp = pose->Find(part.name)) {
                // The offset is added in the parent's axes, before the part's own rotation has any
                // effect: a rest position of (0, 0, -1) with an offset of (0, 0.2, 0) gives (0,
                // 0.2, -1).
                position += pp->position();
                // With the pose rotation on the right, it acts on the mesh first and the rest
                // rotation then turns the result. Swapping the two would make it turn about the
                // parent's axes.
                rotation = rotation * pp->rotation();
                scale *= pp->scale();
            }
        }
        const glm::mat4 local = LocalMatrix(position, rotation, scale);
        // The parent's matrix is already final because its index is lower. Its whole matrix is
        // applied, so children inherit its scale as well as its position and rotation.
        out[i] = part.parent >= 0 ? out[static_cast<size_t>(part.parent)] * local : local;
    }
}

// Counts what is drawn, not what is stored: two parts sharing a 100-triangle mesh add 200.
int Model::triangleCount() const {
    int n = 0;
    for (const ModelPart& part : parts) {
        n += static_cast<int>(part.mesh.triangleCount());
    }
    return n;
}

void Model::Finish() {
    int next = 0;
    for (const ModelPart& part : parts) {
        // Finds the first id above those in use, so new ids cannot collide with shared ones. Ids
        // 0, -1, 1 give next = 2; the middle part then becomes 2 and meshCount_ ends at 3. A
        // second call finds no negative ids and changes none.
        next = std::max(next, part.meshId + 1);
    }
    // Parts made in code may come without ids: each gets a mesh of its own.
    for (ModelPart& part : parts) {
        if (part.meshId < 0) {
            part.meshId = next++;
        }
    }
    meshCount_ = next;
    std::vector<glm::mat4> rest;
    PoseMatrices(nullptr, rest);
    Vector3 lo(std::numeric_limits<float>::max());
    Vector3 hi(std::numeric_limits<float>::lowest());
    bool any = false;
    for (size_t i = 0; i < parts.size(); ++i) {
        for (const Vertex& v : parts[i].mesh.vertices) {
            // Each vertex is transformed, not just the corners of each part's box, because the box
            // around a rotated box can be larger than the mesh needs.
            const Vector3 p = Vector3(rest[i] * glm::vec4(v.position, 1.f));
            lo = glm::min(lo, p);
            hi = glm::max(hi, p);
            any = true;
        }
    }
    // Without any vertices lo and hi still hold their extreme starting values, so a default Bounds
    // is stored instead.
    bounds_ = any ? Bounds((lo + hi) * 0.5f, hi - lo) : Bounds();
}

}  // namespace tf
