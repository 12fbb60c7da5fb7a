/*
 * Builds materials from JSON documents or in code and keeps them in the asset registry under their
 * names. LoadAsset hands Build to the registry as the parser, and Build checks each value's type
 * and throws a LoadError carrying its JSON path.
 */
#include "render/Material.h"

#include "core/AssetRegistry.h"
#include "core/Log.h"

namespace tf {
namespace {

using Registry = AssetRegistry<Material>;
constexpr AssetSource kSource{"materials", "material", "render"};

// Takes three or four numbers; with three, alpha becomes 1, so [0.2, 0.4, 0.6] reads as (0.2, 0.4,
// 0.6, 1). Values are not clamped.
Color ReadColor(const Json& j, const JsonPath& path) {
    if (!j.is_array() || j.size() < 3 || j.size() > 4) {
        throw LoadError(path, "expected a colour [r, g, b] or [r, g, b, a]");
    }
    for (const auto& v : j) {
        if (!v.is_number()) {
            throw LoadError(path, "expected a colour of numbers");
        }
    }
    return {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(),
            j.size() == 4 ? j[3].get<float>() : 1.f};
}

// Each key is optional, and an absent one keeps the default from the Material class. Unknown keys
// are ignored.
std::unique_ptr<Material> Build(const Json& doc, std::string name) {
    JsonPath root;
    if (!doc.is_object()) {
        throw LoadError(root, "expected an object");
    }
    auto m = std::make_unique<Material>();
    m->name = std::move(name);
    if (auto it = doc.find("color"); it != doc.end()) {
        m->color = ReadColor(*it, root.Key("color"));
    }
    if (auto it = doc.find("texture"); it != doc.end()) {
        if (!it->is_string()) {
            throw LoadError(root.Key("texture"), "expected a texture name");
        }
        m->texture = it->get<std::string>();
    }
    if (auto it = doc.find("sky"); it != doc.end()) {
        JsonPath sky = root.Key("sky");
        if (!it->is_object()) {
            throw LoadError(sky, "expected {\"top\", \"horizon\", \"bottom\"}");
        }
        // The presence of a sky object is what makes this a sky, even if it is empty and all three
        // colours stay at their defaults.
        m->isSky = true;
        if (auto c = it->find("top"); c != it->end()) {
            m->skyTop = ReadColor(*c, sky.Key("top"));
        }
        if (auto c = it->find("horizon"); c != it->end()) {
            m->skyHorizon = ReadColor(*c, sky.Key("horizon"));
        }
        if (auto c = it->find("bottom"); c != it->end()) {
            m->skyBottom = ReadColor(*c, sky.Key("bottom"));
        }
    }
    return m;
}

}  // namespace

Ref<Material> Material::LoadAsset(std::string_view name, std::string& error) {
    return Registry::Load(name, kSource, error, Build);
}

Material& Material::Create(std::string name) {
    auto m = std::make_unique<Material>();
    m->name = std::move(name);
    return Registry::Register(std::move(m));
}

Ref<Material> Material::Find(std::string_view name) {
    return Registry::Find(name);
}

}  // namespace tf
