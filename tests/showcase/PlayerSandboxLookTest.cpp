#include <gtest/gtest.h>

#include "support/PictureScreen.h"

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

    GameObject* shark = nullptr;
    std::optional<test::PictureScreen> screen_;
};

TEST_F(PlayerSandboxLook, TheCameraFollowsTheSharkAcrossALitSeaFloor) {
    Camera* camera = Camera::main();
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(&camera->gameObject(), engine.FindByPath("MainCamera"));
    EXPECT_EQ(Camera::Drawing(), camera);
    const Vector3 at = camera->WorldToScreenPoint(shark->transform().position());
    ASSERT_GT(at.z, 0) << "the shark is in front of the camera";
    ASSERT_TRUE(at.x > 0 && at.x < Screen::width && at.y > 0 && at.y < Screen::height);

    auto image = Picture();
    ASSERT_TRUE(image);
    std::set<uint32_t> colours;
    for (int y = 0; y < image->height; y += 2) {
        for (int x = 0; x < image->width; x += 2) {
            Color c = image->GetPixel(x, y);
            colours.insert(uint32_t(c.r * 255) << 16 | uint32_t(c.g * 255) << 8 |
                           uint32_t(c.b * 255));
        }
    }
    EXPECT_GT(colours.size(), 300u) << "a picture with depth, not a flat fill";
    const int withShark = SharkPixelsAround(*image, at, 6);
    EXPECT_GT(withShark, 40);

    // The colour there is the shark's own: without its model it is gone.
    shark->GetComponent<ModelRenderer>()->SetEnabled(false);
    auto without = Picture();
    ASSERT_TRUE(without);
    EXPECT_LT(SharkPixelsAround(*without, at, 6), withShark / 4);
}

}  // namespace
