#pragma once

#include <string>
#include <vector>

#include "core/Core.h"
#include "progression/GlassesData.h"
#include "progression/HatsData.h"
#include "render/ModelRenderer.h"

namespace tf {

// One wardrobe character: its model on the platform, its skins (a body
// texture with its matching hair texture; the body texture's name is the
// skin's ownership key), and its hats and glasses.
struct PlayerIAP {
    TF_RECORD(PlayerIAP)

    Ref<GameObject> Player;
    Ref<ModelRenderer> PlayerBody;  // body texture in slot 0, hair in slot 1
    std::vector<std::string> HairTextures;
    std::vector<std::string> P_BodyTexture;
    std::vector<int> texturePrices;
    std::vector<HatsData> Hats;
    std::vector<GlassesData> Glasses;
};

}  // namespace tf
