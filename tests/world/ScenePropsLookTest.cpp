/*
 * Checks two props that write to shared state each frame: one swaps fog and skybox by the camera's
 * height, the other holds an animator in a named state. The first is tested on a small scene built
 * from JSON, so that objects wake in the order a loaded scene gives them. The look is read back
 * from the static RenderSettings after a frame has run.
 */
#include <gtest/gtest.h>

#include "anim/Animator.h"
#include "core/Core.h"
#include "render/Camera.h"
#include "render/Material.h"
#include "render/RenderSettings.h"
#include "scene/SceneLoader.h"
#include "world/Underwater.h"
#include "world/playAnimation.h"

using namespace tf;

namespace {

// The scene's camera carries Underwater; it comes before the object that
// sets the scene's look, so it wakes first.
constexpr const char* kBay = R"({"objects": [
  {"name": "Camera", "position": [0, 10, 0],
   "components": [{"type": "Camera"},
                  {"type": "Underwater", "underwaterLevel": 7, "noSkybox": "test_deep_sky"}]},
  {"name": "Look", "components": [{"type": "SceneRenderSettings", "fog": true,
     "fogColor": [0.9, 0.8, 0.7, 1], "fogDensity": 0.02, "skybox": "test_day_sky"}]}
]})";

class UnderwaterTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The scene text refers to both skies by name, so the materials are made before the scene
        // is built.
        Material::Create("test_day_sky").isSky = true;
        Material::Create("test_deep_sky").isSky = true;
        auto built = SceneLoader::BuildScene(Json::parse(kBay), "bay.json");
        ASSERT_TRUE(built.ok()) << built.error;
        for (GameObject* root : built.roots) {
            engine.Launch(*root);
        }
        camera = GameObject::Find("Camera");
        water = camera->GetComponent<Underwater>();
    }

    Engine engine;
    GameObject* camera = nullptr;
    Underwater* water = nullptr;
};

// Underwater wakes before the scene's look is applied, so values copied at that moment would be
// the wrong ones. The defaults must already hold the scene's own look once all roots are launched,
// before the first frame.
TEST_F(UnderwaterTest, KeepsTheScenesOwnLookAsItsDefaults) {
    EXPECT_TRUE(water->defaultFog);
    EXPECT_EQ(water->defaultFogColor, Color(0.9f, 0.8f, 0.7f, 1));
    EXPECT_FLOAT_EQ(water->defaultFogDensity, 0.02f);
    EXPECT_EQ(water->defaultSkybox, Material::Find("test_day_sky"));
    engine.Frame(1 / 60.f);
    EXPECT_EQ(camera->GetComponent<Camera>()->backgroundColor, Color(0, 0.4f, 0.7f, 1));
}

TEST_F(UnderwaterTest, BlueFogAndTheDeepSkyOnlyBelowTheLevel) {
    struct Case {
        float height;
        bool under;
    };
    // Back and forth across the level: every frame writes the look.
    for (Case c : {Case{6.9f, true}, Case{7, false}, Case{-50, true}, Case{30, false}}) {
        SCOPED_TRACE(c.height);
        camera->transform().SetPosition({0, c.height, 0});
        engine.Frame(1 / 60.f);
        EXPECT_EQ(RenderSettings::fog, true);
        if (c.under) {
            EXPECT_EQ(RenderSettings::fogColor, Color(0, 0.4f, 0.7f, 0.6f));
            EXPECT_FLOAT_EQ(RenderSettings::fogDensity, 1.5f);
            EXPECT_EQ(RenderSettings::skybox, Material::Find("test_deep_sky"));
        } else {
            EXPECT_EQ(RenderSettings::fogColor, Color(0.9f, 0.8f, 0.7f, 1));
            EXPECT_FLOAT_EQ(RenderSettings::fogDensity, 0.02f);
            EXPECT_EQ(RenderSettings::skybox, Material::Find("test_day_sky"));
        }
    }
}

TEST(playAnimation, HoldsItsStateAndLetsTheClipRun) {
    Engine engine;
    std::string error;
    auto* go = GameObject::Create("Shark");
    auto* animator = go->AddComponent<Animator>();
    animator->controller = AnimatorController::LoadAsset("shark", error);
    ASSERT_TRUE(animator->controller) << error;
    auto* keeper = go->AddComponent<playAnimation>();
    keeper->stateName = "Swim";  // the machine leaves it for Idle on its own
    // Starts below zero so that a first reading of 0 passes. After that the time must grow in each
    // of the 30 frames, which fails if the component restarts the state from its beginning to hold
    // it.
    float last = -1;
    for (int i = 0; i < 30; ++i) {
        engine.Frame(0.05f);
        ASSERT_EQ(animator->GetCurrentStateName(), "Swim") << "frame " << i;
        const float t = animator->GetCurrentStateInfo().normalizedTime;
        EXPECT_GT(t, last) << "frame " << i;
        last = t;
    }
    EXPECT_EQ(keeper->anim, animator);
}

}  // namespace
