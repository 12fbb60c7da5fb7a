/*
 * Builds textures from JSON recipes and checks them by sampling pixels. Build bypasses names and
 * lets LoadError escape, which suits inline recipes. Get looks a recipe up by name and, on
 * failure, logs a line and returns a white texture one pixel wide. The tests that use Get call
 * Clear and then open a LogCapture before the first lookup, so that they see the log lines of
 * their own lookups.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "core/Log.h"
#include "render/model/ProceduralTexture.h"

using namespace tf;

namespace {

std::unique_ptr<Texture2D> Build(const char* json) {
    return ProceduralTexture::Build(Json::parse(json), "test");
}

// Compares each channel by itself and ignores alpha. The default tolerance is about five steps of
// an 8-bit channel.
bool Near(Color a, Color b, float eps = 0.02f) {
    return std::abs(a.r - b.r) < eps && std::abs(a.g - b.g) < eps && std::abs(a.b - b.b) < eps;
}

}  // namespace

TEST(ModelTexture, StripesAlternateAlongTheirAxis) {
    const Color red{1, 0, 0}, white{1, 1, 1};
    auto across = Build(R"({"type": "stripes", "size": [64, 16], "count": 4, "along": "u",
                            "colors": [[1, 0, 0], [1, 1, 1]]})");
    ASSERT_EQ(across->width, 64);
    ASSERT_EQ(across->height, 16);
    // Four bands of 16 pixels: red, white, red, white, the same on every row.
    for (int y : {0, 15}) {
        // The samples sit in the middle of the bands, 8 in 0 to 15, 24 in 16 to 31 and so on, so
        // rounding at an edge cannot decide the result. The count is of bands, not of colour
        // pairs.
        EXPECT_TRUE(Near(across->GetPixel(8, y), red));
        EXPECT_TRUE(Near(across->GetPixel(24, y), white));
        EXPECT_TRUE(Near(across->GetPixel(40, y), red));
        EXPECT_TRUE(Near(across->GetPixel(56, y), white));
    }
    // Along v the bands count from the bottom row up.
    auto up = Build(R"({"type": "stripes", "size": 32, "count": 2, "along": "v",
                        "colors": [[1, 0, 0], [1, 1, 1]]})");
    // A single size number sets both sides. Two bands of 16 rows put row 2 in the first and row 29
    // in the second.
    EXPECT_TRUE(Near(up->GetPixel(5, 2), red));
    EXPECT_TRUE(Near(up->GetPixel(5, 29), white));
    EXPECT_TRUE(Near(up->GetPixel(30, 29), white));
    // Soft stripes meet at an even mix and keep their pure colour inside.
    auto soft = Build(R"({"type": "stripes", "size": [64, 4], "count": 2, "softness": 0.5,
                          "colors": [[1, 0, 0], [1, 1, 1]]})");
    EXPECT_TRUE(Near(soft->GetPixel(16, 0), red));
    const Color edge = Color(soft->GetPixel(31, 0).r, soft->GetPixel(31, 0).g, 0);
    // Each band is 32 pixels wide, so pixel 31 is the last one before the border. Green is 0 in
    // red and 1 in white, so it measures the mix directly, and an even mix is near 0.5.
    EXPECT_GT(edge.g, 0.3f);
    EXPECT_LT(edge.g, 0.7f);
}

TEST(ModelTexture, RecipesAreDeterministic) {
    const char* recipes[] = {
        R"({"type": "spots", "size": 64, "background": [0.2, 0.3, 0.4], "color": [1, 1, 1],
            "count": 12, "radius": [0.05, 0.1], "seed": 9, "noise": 0.3})",
        R"({"type": "stripes", "size": 32, "colors": [[1, 0, 0], [0, 0, 1]], "wave": 0.4,
            "softness": 0.3, "belly": [1, 1, 1]})",
    };
    for (const char* r : recipes) {
        SCOPED_TRACE(r);
        // Each call to Build makes a new texture, so this compares two separate runs, pixel for
        // pixel.
        EXPECT_EQ(Build(r)->pixels, Build(r)->pixels);
    }
    // A different seed scatters the spots elsewhere; spots and background both show.
    auto a = Build(recipes[0]);
    auto b = Build(R"({"type": "spots", "size": 64, "background": [0.2, 0.3, 0.4],
                       "color": [1, 1, 1], "count": 12, "radius": [0.05, 0.1], "seed": 10})");
    EXPECT_NE(a->pixels, b->pixels);
    // The background's red is 0.2 and the spots' is 1, so a threshold of 0.9 counts spot pixels.
    int bright = 0;
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            bright += b->GetPixel(x, y).r > 0.9f ? 1 : 0;
        }
    }
    // At least 10 pixels for each of the 12 spots, but less than half of the 4096 in all, so
    // neither colour may swallow the other.
    EXPECT_GT(bright, 12 * 10);
    EXPECT_LT(bright, 64 * 64 / 2);
}

TEST(ModelTexture, GradientAndBelly) {
    auto g = Build(R"({"type": "gradient", "size": [4, 64], "along": "v",
                       "colors": [[0, 0, 0], [1, 1, 1]]})");
    EXPECT_LT(g->GetPixel(0, 0).r, 0.05f);
    // Row 32 of 64 lies just past the middle, at about 0.51, well within the tolerance.
    EXPECT_NEAR(g->GetPixel(0, 32).r, 0.5f, 0.03f);
    EXPECT_GT(g->GetPixel(0, 63).r, 0.95f);
    // The belly colour covers both edges of u, where a loft's underside is.
    auto b = Build(R"({"type": "gradient", "size": [64, 4], "colors": [[0, 0, 1], [0, 0, 1]],
                       "belly": [1, 1, 1]})");
    // Both gradient colours are the same blue, so white here can come only from the belly.
    EXPECT_TRUE(Near(b->GetPixel(1, 0), Color::white()));
    EXPECT_TRUE(Near(b->GetPixel(62, 0), Color::white()));
    EXPECT_TRUE(Near(b->GetPixel(32, 0), Color::blue()));
}

TEST(ModelTexture, UnknownAndBadRecipesGiveWhiteWithOneLine) {
    ProceduralTexture::Clear();
    LogCapture cap;
    const Texture2D& missing = ProceduralTexture::Get("no_such_texture");
    EXPECT_EQ(missing.width, 1);
    EXPECT_EQ(missing.GetPixel(0, 0), Color::white());
    // The same address shows that the fallback is kept under its name. That is also why two
    // lookups leave a single line in the log.
    EXPECT_EQ(&ProceduralTexture::Get("no_such_texture"), &missing);
    EXPECT_EQ(cap.Count("render: no texture no_such_texture"), 1u);

    struct Case {
        const char* json;
        const char* path;
    };
    // Each recipe fails on one key: an unknown type, a single colour, a refused size, and a radius
    // range whose low end is above its high end.
    const Case bad[] = {
        {R"({"type": "plaid"})", "$.type"},
        {R"({"type": "stripes", "colors": [[1, 0, 0]]})", "$.colors"},
        {R"({"type": "gradient", "size": 1000, "colors": [[1, 0, 0], [0, 0, 0]]})", "$.size"},
        {R"({"type": "spots", "background": [1, 1, 1], "color": [0, 0, 0], "radius": [0.2, 0.1]})",
         "$.radius"},
    };
    for (const Case& c : bad) {
        SCOPED_TRACE(c.json);
        try {
            Build(c.json);
            // Reached only if Build did not throw; without it an accepted recipe would pass
            // unnoticed.
            ADD_FAILURE() << "accepted";
        } catch (const LoadError& e) {
            EXPECT_EQ(e.path(), c.path) << e.what();
        }
    }
}

TEST(ModelTexture, EveryShippedRecipeBuilds) {
    ProceduralTexture::Clear();
    LogCapture cap;
    int count = 0;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::filesystem::path(TF_CONTENT_DIR) / "textures")) {
        const std::string name = entry.path().stem().string();
        SCOPED_TRACE(name);
        // The fallback is 1 wide, so a larger width shows that the recipe itself was built.
        EXPECT_GT(ProceduralTexture::Get(name).width, 1);
        ++count;
    }
    // With an empty folder the loop would check nothing and still pass.
    EXPECT_GT(count, 0);
    EXPECT_FALSE(cap.Contains("render:"));
}
