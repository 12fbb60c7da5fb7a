#include <gtest/gtest.h>

#include "support/PictureScreen.h"

#include <cmath>
#include <optional>
#include <set>

#include "support/SandboxFixture.h"

#include "core/Content.h"
#include "core/Core.h"
#include "render/Camera.h"
#include "render/GlContext.h"
#include "render/ModelRenderer.h"
#include "render/RenderSettings.h"
#include "render/Renderer.h"
#include "render/ScreenCapture.h"
#include "ui/Ui.h"

using namespace tf;

namespace {

// The player sandbox as the player sees it once the mission starts, drawn off-screen.
class PlayerSandboxLook : public test::PlayerSandboxFixture {
protected:
    void SetUp() override {
        Content::SetRoot(TF_CONTENT_DIR);
        screen_.emplace(480, 270);
        Renderer::drawEveryFrame = false;  // pictures are drawn when taken
        ASSERT_EQ(test::PictureScreen::Open(), "") << "the look needs a GL context";
        Load(1);
        Run(0.5f);
        ASSERT_TRUE(Ui::Click("Canvas/InstructionPanel/StartBtn"));
        Run(1);
        shark = engine.FindByPath("Shark");
        ASSERT_TRUE(shark && shark->activeInHierarchy());
    }
    void TearDown() override { screen_.reset(); }
    static std::unique_ptr<Texture2D> Picture() { return test::PictureScreen::Capture(); }
    // Pixels around a screen point that change when the shark's model is
    // hidden: the shark's own pixels, unlike the water behind it.
    int SharkPixelsAround(Vector3 at, int radius) {
        auto with = Picture();
        shark->GetComponent<ModelRenderer>()->SetEnabled(false);
        auto without = Picture();
        shark->GetComponent<ModelRenderer>()->SetEnabled(true);
        if (!with || !without) {
            return 0;
        }
        int count = 0;
        for (int y = int(at.y) - radius; y <= int(at.y) + radius; ++y) {
            for (int x = int(at.x) - radius; x <= int(at.x) + radius; ++x) {
                Color a = with->GetPixel(x, y), b = without->GetPixel(x, y);
                count += std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b) > 0.1f;
            }
        }
        return count;
    }
    static int DistinctColours(const Texture2D& image) {
        std::set<uint32_t> colours;
        for (int y = 0; y < image.height; y += 2) {
            for (int x = 0; x < image.width; x += 2) {
                Color c = image.GetPixel(x, y);
                colours.insert(uint32_t(c.r * 255) << 16 | uint32_t(c.g * 255) << 8 |
                               uint32_t(c.b * 255));
            }
        }
        return static_cast<int>(colours.size());
    }
    // Where the shark shows on screen; it must be in front of the camera.
    static Vector3 OnScreen(const Camera& camera, const GameObject& go) {
        return camera.WorldToScreenPoint(go.transform().position());
    }

    GameObject* shark = nullptr;
    std::optional<test::PictureScreen> screen_;
};

TEST_F(PlayerSandboxLook, UnderWaterTheViewIsBlueAndTheSharkStandsOutInTheMiddle) {
    Camera* camera = Camera::main();
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(&camera->gameObject(), engine.FindByPath("MainCamera"));
    EXPECT_EQ(Camera::Drawing(), camera);
    EXPECT_EQ(RenderSettings::fogMode, FogMode::Linear) << "the camera is under the water line";
    const Vector3 at = OnScreen(*camera, *shark);
    ASSERT_GT(at.z, 0) << "the shark is in front of the camera";
    EXPECT_NEAR(at.x, Screen::width / 2.f, Screen::width * 0.1f);
    EXPECT_NEAR(at.y, Screen::height / 2.f, Screen::height * 0.15f);

    auto image = Picture();
    ASSERT_TRUE(image);
    EXPECT_GT(DistinctColours(*image), 300) << "a picture with depth, not a flat fill";
    double r = 0, b = 0;
    for (int y = 0; y < image->height; ++y) {
        for (int x = 0; x < image->width; ++x) {
            r += image->GetPixel(x, y).r;
            b += image->GetPixel(x, y).b;
        }
    }
    EXPECT_GT(b, r * 1.5) << "blue-tinted";
    EXPECT_GT(SharkPixelsAround(at, 6), 60) << "the shark differs from the fog behind it";
}

TEST_F(PlayerSandboxLook, AboveWaterTheSharkIsInTheMiddleOfTheFrame) {
    // The shark breaks the surface; the camera follows it out of the water.
    shark->transform().SetPosition({0, 19, 0});
    Run(0.2f);
    Camera* camera = Camera::main();
    ASSERT_NE(camera, nullptr);
    ASSERT_GT(camera->transform().position().y, 17) << "the camera is above the water line";
    EXPECT_EQ(RenderSettings::fogMode, FogMode::ExponentialSquared) << "the scene's own look";
    const Vector3 at = OnScreen(*camera, *shark);
    ASSERT_GT(at.z, 0);
    EXPECT_NEAR(at.x, Screen::width / 2.f, Screen::width * 0.1f);
    EXPECT_NEAR(at.y, Screen::height / 2.f, Screen::height * 0.15f);
    EXPECT_GT(SharkPixelsAround(at, 6), 60);
}

}  // namespace
