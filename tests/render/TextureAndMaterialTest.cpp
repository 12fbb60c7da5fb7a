/*
 * Checks the pixel layout of Texture2D and the way fog, water and sky settings reach the static
 * RenderSettings, from a component filled in by hand or from scene JSON. No picture is drawn.
 */
#include <gtest/gtest.h>

#include "core/Core.h"
#include "render/Material.h"
#include "render/RenderSettings.h"
#include "render/SceneRenderSettings.h"
#include "render/Texture2D.h"
#include "scene/SceneLoader.h"

using namespace tf;

TEST(Texture2DPixels, YCountsFromTheBottomAndRowsAreStoredTopFirst) {
    Texture2D image(4, 3, TextureFormat::RGB24);
    image.SetPixel(1, 0, {1, 0, 0});  // bottom row
    image.SetPixel(2, 2, {0, 0, 1});  // top row
    EXPECT_EQ(image.GetPixel(1, 0), Color(1, 0, 0));
    EXPECT_EQ(image.GetPixel(2, 2), Color(0, 0, 1));
    // The stored row is height - 1 - y, so y = 0 is row 2 and the red byte is at (2 x 4 + 1) x 3 =
    // 27. The blue pixel at y = 2 is in row 0, with its blue byte at 8.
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
    // Apply carries the component's values over to RenderSettings and finds the sky material by
    // its name. The address comparison below shows it is the same material and not a copy.
    look->Apply();
    EXPECT_TRUE(RenderSettings::fog);
    EXPECT_FLOAT_EQ(RenderSettings::fogDensity, 0.2f);
    EXPECT_EQ(RenderSettings::skybox.Get(), &sky);
    // The settings are static and outlive the engine, so they are reset here, which also clears
    // the sky.
    RenderSettings::Reset();
    EXPECT_FALSE(RenderSettings::fog);
    EXPECT_FALSE(RenderSettings::skybox);
}

// A scene spells its fog by name; the water's fog comes with it.
TEST(SceneLook, FogModesByNameAndTheWaterFogFromTheSceneFile) {
    const std::pair<const char*, FogMode> modes[] = {
        {"Linear", FogMode::Linear},
        {"Exponential", FogMode::Exponential},
        {"ExponentialSquared", FogMode::ExponentialSquared}};
    for (const auto& [name, mode] : modes) {
        SCOPED_TRACE(name);
        Engine engine;
        Json scene = Json::parse(R"({"objects": [{"name": "Look", "components": [
            {"type": "SceneRenderSettings", "fog": true, "fogStartDistance": 5, "fogEndDistance": 80,
             "waterFog": true, "waterLevel": 17.5, "waterFogColor": [0, 0.4, 0.5, 1],
             "waterFogEnd": 75}]}]})");
        // The scene text leaves the mode out, and each round puts its own name in before building.
        scene["objects"][0]["components"][0]["fogMode"] = name;
        auto built = SceneLoader::BuildScene(scene, "look.json");
        ASSERT_TRUE(built.ok()) << built.error;
        for (GameObject* root : built.roots) {
            // BuildScene returns the roots without launching them, so the test does it before
            // reading the settings.
            engine.Launch(*root);
        }
        EXPECT_EQ(RenderSettings::fogMode, mode);
        EXPECT_FLOAT_EQ(RenderSettings::fogEndDistance, 80);
        // The level is 17.5, so a height of 17 is under water and 18 is not.
        EXPECT_TRUE(RenderSettings::UnderWater(17));
        EXPECT_FALSE(RenderSettings::UnderWater(18));
        EXPECT_FLOAT_EQ(RenderSettings::waterFogEnd, 75);
    }
}
