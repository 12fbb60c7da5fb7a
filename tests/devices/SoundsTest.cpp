/*
 * Loads the game's sounds from the shipped content and checks their samples: finite, loud enough,
 * below full scale and of a sensible length. A second test checks that the ambience joins its own
 * start smoothly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "audio/AudioClip.h"
#include "core/Content.h"
#include "core/Core.h"

namespace tf::test {
namespace {

// The clips the game and its scenes play by name.
const char* const kGameSounds[] = {
    "bite",     "hurt",   "hit_wood", "hit_metal", "hit_grass", "hit_building",        "hit_car",
    "hit_tree", "typing", "coin",     "click",     "splash",    "underwater_ambience",
};

std::vector<std::string> AllRecipes() {
    // The names the game plays are listed even if their recipe is gone, so a missing one fails to
    // load instead of being passed over.
    std::vector<std::string> names(std::begin(kGameSounds), std::end(kGameSounds));
    for (const auto& entry :
         std::filesystem::directory_iterator(std::filesystem::path(TF_CONTENT_DIR) / "sounds")) {
        if (entry.path().extension() == ".json") {
            names.push_back(entry.path().stem().string());
        }
    }
    // unique drops only neighbouring duplicates, so the sort has to come first.
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

TEST(Sounds, EveryRecipeRendersCleanly) {
    Content::SetRoot(TF_CONTENT_DIR);
    for (const std::string& name : AllRecipes()) {
        SCOPED_TRACE(name);
        std::string error;
        Ref<AudioClip> clip = AudioClip::LoadAsset(name, error);
        ASSERT_TRUE(clip) << error;
        float peak = 0;
        bool finite = true;
        for (float s : clip->data) {
            // Checked apart from the peak, because max keeps the old peak when compared with a NaN
            // and would hide it.
            finite = finite && std::isfinite(s);
            peak = std::max(peak, std::fabs(s));
        }
        EXPECT_TRUE(finite);
        EXPECT_GT(peak, 0.1f) << "audible";
        EXPECT_LT(peak, 0.98f) << "no clipping";
        bool ambience = name.ends_with("ambience");
        EXPECT_GE(clip->length(), ambience ? 4.f : 0.01f);
        EXPECT_LE(clip->length(), ambience ? 8.f : 1.5f);
    }
}

TEST(Sounds, AmbienceLoopsWithoutAClick) {
    Content::SetRoot(TF_CONTENT_DIR);
    std::string error;
    Ref<AudioClip> clip = AudioClip::LoadAsset("underwater_ambience", error);
    ASSERT_TRUE(clip) << error;
    const std::vector<float>& d = clip->data;
    // front and back need samples to read, and the step loop needs at least two.
    ASSERT_GT(d.size(), 2u);
    // The jump across the loop point is no larger than the sound's own steps.
    float largestStep = 0;
    for (size_t i = 1; i < d.size(); ++i) {
        largestStep = std::max(largestStep, std::fabs(d[i] - d[i - 1]));
    }
    // A loop plays the last sample and then the first. The fixed bound alone is not enough: where
    // the steps reach 0.01, a jump of 0.015 passes here but fails the next check.
    EXPECT_LT(std::fabs(d.front() - d.back()), 0.02f);
    EXPECT_LE(std::fabs(d.front() - d.back()), largestStep);
}

}  // namespace
}  // namespace tf::test
