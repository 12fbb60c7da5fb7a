#pragma once

#include <string>
#include <string_view>

#include "core/Asset.h"
#include "core/Math.h"

namespace tf {

// How a surface or the sky is coloured. Loaded from
// content/materials/<name>.json:
//   {"color": [r, g, b(, a)], "texture": "stripes_grey"}
//   {"sky": {"top": [..], "horizon": [..], "bottom": [..]}}
class Material : public Asset {
public:
    Color color = Color::white();
    std::string texture;  // procedural texture name, may be empty
    bool isSky = false;
    Color skyTop{0.10f, 0.25f, 0.55f, 1};
    Color skyHorizon{0.45f, 0.65f, 0.85f, 1};
    Color skyBottom{0.05f, 0.12f, 0.25f, 1};

    static Ref<Material> LoadAsset(std::string_view name, std::string& error);
    // A material made in code, registered under name (replacing one of that name).
    static Material& Create(std::string name);
    static Ref<Material> Find(std::string_view name);
};

}  // namespace tf
