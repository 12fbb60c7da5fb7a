#include <gtest/gtest.h>

#include "support/PictureScreen.h"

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
    // Pixels around a screen point with the shark's blue-grey skin: brighter than
    // the open water, bluer than the sand.
    static int SharkPixelsAround(const Texture2D& img, Vector3 at, int radius) {
        int count = 0;
        for (int y = int(at.y) - radius; y <= int(at.y) + radius; ++y) {
            for (int x = int(at.x) - radius; x <= int(at.x) + radius; ++x) {
                Color c = img.GetPixel(x, y);
                count += c.r > 0.25f && c.b > c.g + 0.03f && c.g > c.r ? 1 : 0;
            }
        }
        return count;
    }
};

TEST_F(PlayerSandboxLook, TheCameraFollowsTheSharkAcrossALitSeaFloor) {
    Camera* camera = Camera::main();
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(&camera->gameObject(), engine.FindByPath("Shark/ViewCamera"));
    EXPECT_EQ(Camera::Drawing(), camera);
    const Vector3 at = camera->WorldToScreenPoint(shark->transform().position());
    ASSERT_GT(at.z, 0) << "the shark is in front of the camera";
    ASSERT_TRUE(at.x > 0 && at.x < Screen::width && at.y > 0 && at.y < Screen::height);

    auto image = Picture();
    ASSERT_TRUE(image);
    EXPECT_GT(DistinctColours(*image), 300u) << "a picture with depth, not a flat fill";
    const int withShark = SharkPixelsAround(*image, at, 6);
    EXPECT_GT(withShark, 40);

    // The colour there is the shark's own: without its model it is gone.
    shark->GetComponent<ModelRenderer>()->SetEnabled(false);
    auto without = Picture();
    ASSERT_TRUE(without);
    EXPECT_LT(SharkPixelsAround(*without, at, 6), withShark / 4);
}

}  // namespace
