/*
 * Checks that an image's fill amount stays within 0 to 1, and that a sprite name in a scene leads
 * to the right sprite or to a useful error. The fill tests give values both in code and through
 * scene JSON. The sprite tests point the content root at a temporary folder, write description
 * files there, then load scenes that name them, so a file has to exist before its scene is loaded.
 * The content root and the sprite registry outlive a single test, so the fixture resets both at
 * each end.
 */
#include <cmath>
#include <fstream>
#include <limits>

#include "UiFixture.h"
#include "core/Content.h"
#include "files/TempFolder.h"
#include "ui/Sprite.h"

using namespace tf;
using namespace tf::test;

using ImageFill = UiFixture;

TEST_F(ImageFill, FillAmountIsClampedWhenSet) {
    constexpr float inf = std::numeric_limits<float>::infinity();
    // NaN compares false with everything, so it needs its own row: it has to be stored as 0, while
    // the infinities go to the nearer end.
    const std::pair<float, float> cases[] = {
        {-1, 0}, {0, 0}, {0.25f, 0.25f}, {1, 1}, {1.5f, 1}, {inf, 1}, {-inf, 0}, {std::nanf(""), 0},
    };
    auto* image = GameObject::Create("Bar")->AddComponent<Image>();
    for (auto [given, kept] : cases) {
        SCOPED_TRACE(given);
        image->SetFillAmount(given);
        EXPECT_EQ(image->fillAmount(), kept);
    }
}

TEST_F(ImageFill, SceneValuesAreClampedToo) {
    auto roots = LoadScene(R"({"objects": [{"name": "Bar", "components": [
        {"type": "RectTransform"},
        {"type": "Image", "imageType": "Filled", "fillMethod": "Horizontal", "fillAmount": 3}]}]})");
    ASSERT_EQ(roots.size(), 1u);
    auto* image = roots[0]->GetComponent<Image>();
    EXPECT_EQ(image->fillAmount(), 1.f);
    EXPECT_EQ(image->type, ImageType::Filled);
    EXPECT_EQ(image->fillMethod, FillMethod::Horizontal);
}

class SpriteAssets : public UiFixture {
protected:
    // The old root is read in the initialiser list, before the body replaces it. Clearing the
    // registry keeps a sprite from an earlier test from answering for a name used here.
    SpriteAssets() : oldRoot_(Content::Root()) {
        Content::SetRoot(folder_.Path());
        Sprite::ClearRegistry();
    }
    // This body runs before folder_ is destroyed, so the content root no longer points at the
    // folder by then.
    ~SpriteAssets() override {
        Content::SetRoot(oldRoot_);
        Sprite::ClearRegistry();
    }
    void Write(const std::string& relative, const std::string& text) {
        auto path = folder_.Path() / relative;
        std::filesystem::create_directories(path.parent_path());
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // a scene load reads it.
        std::ofstream(path) << text;
    }
    std::string SceneWithSprite(const std::string& name) {
        return R"({"objects": [{"name": "Icon", "components": [{"type": "Image", "sprite": ")" +
               name + R"("}]}]})";
    }

    TempFolder folder_{"sprite-test"};
    std::filesystem::path oldRoot_;
};

TEST_F(SpriteAssets, NamesResolveToFilesOrToSpritesMadeInCode) {
    Write(
        "sprites/icons/heart.json",
        R"({"image": "sprites/icons/heart.png", "rect": [0, 0, 64, 32], "border": [4, 4, 4, 4]})");
    Sprite::Create("bar", 8, 2);

    auto roots = LoadScene(SceneWithSprite("icons/heart"));
    Sprite* heart = roots[0]->GetComponent<Image>()->sprite.Get();
    ASSERT_NE(heart, nullptr);
    EXPECT_EQ(heart->size(), Vector2(64, 32));
    EXPECT_EQ(heart->image, "sprites/icons/heart.png");
    EXPECT_EQ(Sprite::Find("icons/heart").Get(), heart);  // read once, kept

    roots = LoadScene(SceneWithSprite("bar"));
    EXPECT_EQ(roots[0]->GetComponent<Image>()->sprite.Get(), Sprite::Find("bar").Get());
}

TEST_F(SpriteAssets, AnUnknownOrBrokenSpriteIsALoadErrorNamingWhere) {
    Write("sprites/bad.json", R"({"size": [64]})");
    Write("sprites/odd.json", R"({"size": [64, 64], "colour": "red"})");
    struct Case {
        const char* name;
        const char* expected;
    };
    const Case cases[] = {
        {"missing", "sprite \"missing\""},
        {"bad", "sprites/bad.json: $.size: expected an array of 2 numbers"},
        {"odd", "a sprite has no field \"colour\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each message must carry three things: the scene's name, the field that holds the sprite,
        // and the cause itself.
        std::string error = LoadError(SceneWithSprite(c.name));
        EXPECT_NE(error.find("ui-test.json"), std::string::npos) << error;
        EXPECT_NE(error.find(".sprite"), std::string::npos) << error;
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    }
}

TEST_F(SpriteAssets, ReplacingASpriteMakesOldReferencesReadNull) {
    Ref<Sprite> old = &Sprite::Create("flag", 4, 4);
    Sprite::Create("flag", 8, 8);
    // The reference stays tied to the first "flag" and reads null; it does not move on to the 8x8
    // sprite that took the name.
    EXPECT_FALSE(old);
    EXPECT_EQ(Sprite::Find("flag")->size(), Vector2(8, 8));
}
