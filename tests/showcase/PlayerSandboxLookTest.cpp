/*
 * Takes off-screen pictures of the PlayerSandbox scene to check that the shark sits near the
 * middle of the frame and stands out from what is behind it, under water and above it. The base
 * fixture's SetUp has already loaded the mission, pressed its start button and found the shark, so
 * a test begins with a running scene. Both tests check the fog, project the shark's position to a
 * screen point, and count the pixels around that point that change when its model is hidden.
 */
#include <gtest/gtest.h>

#include "support/PictureScreen.h"

#include <cmath>
#include <optional>
#include <set>

#include "support/MissionLookFixture.h"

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
class PlayerSandboxLook : public test::MissionLookFixture {
protected:
    PlayerSandboxLook() : MissionLookFixture("PlayerSandbox") {}
    static std::unique_ptr<Texture2D> Picture() { return test::PictureScreen::Capture(); }
    // Where the shark shows on screen; it must be in front of the camera.
    static Vector3 OnScreen(const Camera& camera, const GameObject& go) {
        return camera.WorldToScreenPoint(go.transform().position());
    }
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
    EXPECT_GT(DistinctColours(*image), 300u) << "a picture with depth, not a flat fill";
    double r = 0, b = 0;
    for (int y = 0; y < image->height; ++y) {
        for (int x = 0; x < image->width; ++x) {
            r += image->GetPixel(x, y).r;
            b += image->GetPixel(x, y).b;
        }
    }
    // Both sums run over the same pixels, so comparing them compares the averages without
    // dividing.
    EXPECT_GT(b, r * 1.5) << "blue-tinted";
    // Radius 6 covers 13 by 13, or 169 pixels, so more than a third of them must change when the
    // model is hidden.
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
