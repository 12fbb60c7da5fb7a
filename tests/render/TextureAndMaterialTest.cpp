#include <gtest/gtest.h>

#include "core/Core.h"
#include "render/Material.h"
#include "render/RenderSettings.h"
#include "render/SceneRenderSettings.h"
#include "render/Texture2D.h"

using namespace tf;

TEST(Texture2DPixels, YCountsFromTheBottomAndRowsAreStoredTopFirst) {
    Texture2D image(4, 3, TextureFormat::RGB24);
    image.SetPixel(1, 0, {1, 0, 0});  // bottom row
    image.SetPixel(2, 2, {0, 0, 1});  // top row
    EXPECT_EQ(image.GetPixel(1, 0), Color(1, 0, 0));
    EXPECT_EQ(image.GetPixel(2, 2), Color(0, 0, 1));
    EXPECT_EQ(image.pixels[(2 * 4 + 1) * 3], 255);  // bottom row is the last stored
    EXPECT_EQ(image.pixels[(0 * 4 + 2) * 3 + 2], 255);
    std::vector<uint8_t> png = image.EncodeToPNG();
    ASSERT_GT(png.size(), 8u);
    EXPECT_EQ(png[1], 'P');
}

TEST(MaterialFiles, MissingFileNamesThePathAndSkyIsRead) {
    std::string error;
    EXPECT_FALSE(Material::LoadAsset("no_such_material_here", error));
    EXPECT_NE(error.find("no_such_material_here"), std::string::npos) << error;

    Engine engine;
    Material& sky = Material::Create("test_sky");
    sky.isSky = true;
    sky.skyTop = {0, 0, 1, 1};
    GameObject* go = GameObject::Create("Look");
    auto* look = go->AddComponent<SceneRenderSettings>();
    look->fog = true;
    look->fogDensity = 0.2f;
    look->skybox = "test_sky";
    look->Apply();
    EXPECT_TRUE(RenderSettings::fog);
    EXPECT_FLOAT_EQ(RenderSettings::fogDensity, 0.2f);
    EXPECT_EQ(RenderSettings::skybox.Get(), &sky);
    RenderSettings::Reset();
    EXPECT_FALSE(RenderSettings::fog);
    EXPECT_FALSE(RenderSettings::skybox);
}
