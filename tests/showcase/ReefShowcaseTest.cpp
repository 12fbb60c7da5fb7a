/*
 * Loads the Reef scene, steps it frame by frame and judges the pictures it gives by colour
 * statistics rather than by comparing them with stored images. SetUp fixes the screen size and
 * opens a GL context before the scene loads, and RunUntilUnderwater then brings the camera to the
 * side of the surface a test wants. Measure reduces a band of rows to its mean, its distinct
 * colours and its blue-green share, which the view tests hold against thresholds. The last test
 * follows a screenshot from the key press to the decoded PNG.
 */
#include <gtest/gtest.h>

#include <stb_image.h>
#include "support/PictureScreen.h"

#include <cmath>
#include <filesystem>
#include <optional>
#include <set>

#include "core/Content.h"
#include "core/Core.h"
#include "files/AtomicFile.h"
#include "files/DataFolder.h"
#include "files/TempFolder.h"
#include "input/Input.h"
#include "render/GlContext.h"
#include "render/RenderSettings.h"
#include "render/Renderer.h"
#include "render/ScreenCapture.h"
#include "scene/SceneManager.h"
#include "utilities/ScreenShotUpdate.h"
#include "world/Underwater.h"

using namespace tf;

namespace {

// Colour statistics of a band of rows of a picture (rows counted from the bottom).
struct Band {
    Color mean;
    int distinct = 0;
    float blueGreenShare = 0;  // pixels whose blue and green both outweigh red
};

// Samples every second pixel of every second row, from fromRow up to but not including toRow. The
// band must hold at least one row, as the sums are divided by the sample count.
Band Measure(const Texture2D& img, int fromRow, int toRow) {
    Band b;
    std::set<uint32_t> colours;
    double r = 0, g = 0, bl = 0;
    int n = 0, blueGreen = 0;
    for (int y = fromRow; y < toRow; y += 2) {
        for (int x = 0; x < img.width; x += 2) {
            Color c = img.GetPixel(x, y);
            r += c.r;
            g += c.g;
            bl += c.b;
            ++n;
            // Blue must lead red by more than 0.1 while green need only exceed it: (0.3, 0.35,
            // 0.45) counts, a grey does not.
            blueGreen += c.b > c.r + 0.1f && c.g > c.r ? 1 : 0;
            colours.insert(static_cast<uint32_t>(c.r * 255) << 16 |
                           static_cast<uint32_t>(c.g * 255) << 8 |
                           static_cast<uint32_t>(c.b * 255));
        }
    }
    b.mean =
        Color(static_cast<float>(r / n), static_cast<float>(g / n), static_cast<float>(bl / n));
    b.distinct = static_cast<int>(colours.size());
    b.blueGreenShare = static_cast<float>(blueGreen) / n;
    return b;
}

// The Reef showcase, loaded from content and drawn through the real renderer.
class ReefShowcaseTest : public ::testing::Test {
protected:
    void SetUp() override {
        Content::SetRoot(TF_CONTENT_DIR);
        screen_.emplace(480, 270);
        Renderer::drawEveryFrame = false;  // pictures are drawn when taken
        ASSERT_EQ(test::PictureScreen::Open(), "") << "the showcase needs a GL context";
        ASSERT_EQ(SceneManager::LoadSceneNow("Reef"), "");
        camera = GameObject::Find("CameraPivot/MainCamera");
        // A fatal failure in SetUp keeps the test body from running, so tests use camera without a
        // null check.
        ASSERT_NE(camera, nullptr);
    }
    void TearDown() override { screen_.reset(); }
    // Runs frames until the camera is (or is not) under water.
    void RunUntilUnderwater(bool under) {
        const auto* water = camera->GetComponent<Underwater>();
        // Gives up after 600 frames, 20 seconds of game time, so a camera that never crosses the
        // surface fails the check below instead of hanging the test.
        for (int i = 0; i < 30 * 20 && water->IsUnderwater() != under; ++i) {
            engine.Frame(1 / 30.f);
        }
        engine.Frame(1 / 30.f);  // the look follows in the frame after
        ASSERT_EQ(water->IsUnderwater(), under);
    }
    static std::unique_ptr<Texture2D> Picture() { return test::PictureScreen::Capture(); }

    Engine engine;
    GameObject* camera = nullptr;
    std::optional<test::PictureScreen> screen_;
};

TEST_F(ReefShowcaseTest, AboveTheWavesSkyOverASeaFullOfDetail) {
    for (int i = 0; i < 30; ++i) {
        engine.Frame(1 / 30.f);
    }
    RunUntilUnderwater(false);
    auto image = Picture();
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, Screen::width);
    EXPECT_EQ(image->height, Screen::height);

    const Band whole = Measure(*image, 0, image->height);
    EXPECT_GT(whole.distinct, 300);
    // The lower half is the sea below the water line: blue-green.
    const Band sea = Measure(*image, 0, image->height / 2);
    EXPECT_GT(sea.blueGreenShare, 0.9f);
    EXPECT_GT(sea.mean.b, sea.mean.g);
    EXPECT_GT(sea.mean.g, sea.mean.r);
    // The top is the bright day sky.
    const Band sky = Measure(*image, image->height * 9 / 10, image->height);
    // The three means add up to 3 for pure white, so this asks for more than about 0.67 a channel
    // on average.
    EXPECT_GT(sky.mean.r + sky.mean.g + sky.mean.b, 2.0f);
}

TEST_F(ReefShowcaseTest, UnderTheSurfaceTheViewIsBlueButTheReefStaysVisible) {
    RunUntilUnderwater(true);
    EXPECT_EQ(RenderSettings::fogMode, FogMode::Linear);
    auto image = Picture();
    ASSERT_TRUE(image);
    const Band view = Measure(*image, 0, image->height);
    // Blue-tinted, as the water is...
    EXPECT_GT(view.mean.b, view.mean.r + 0.15f);
    EXPECT_GT(view.blueGreenShare, 0.5f);
    // ...yet a picture of things, not one flat fog colour.
    EXPECT_GT(view.distinct, 300);
    const Color fog = Underwater::kWaterFogColor;
    int unlikeFog = 0, n = 0;
    for (int y = 0; y < image->height; y += 2) {
        for (int x = 0; x < image->width; x += 2, ++n) {
            const Color c = image->GetPixel(x, y);
            unlikeFog +=
                std::fabs(c.r - fog.r) + std::fabs(c.g - fog.g) + std::fabs(c.b - fog.b) > 0.15f
                    ? 1
                    : 0;
        }
    }
    // At 480 by 270 the loop takes 240 by 135 samples, so more than 6480 of the 32400 must differ
    // from the fog colour.
    EXPECT_GT(unlikeFog, n / 5);
}

TEST_F(ReefShowcaseTest, KeyKWritesTheCamerasPictureAsPng) {
    TempFolder dir("reef-shots");
    // Pictures go inside the data folder only.
    DataFolder::SetOverride(dir.Path());
    // Lifts the override on leaving the test, also when an ASSERT returns early, and does so
    // before dir is destroyed, since locals go in reverse order.
    struct ResetDataFolder {
        ~ResetDataFolder() { DataFolder::Reset(); }
    } resetDataFolder;
    auto* shot = camera->GetComponent<ScreenShotUpdate>();
    ASSERT_NE(shot, nullptr);
    shot->path = dir.Path().string();
    shot->resWidth = 96;
    shot->resHeight = 54;
    shot->scale = 2;
    engine.Frame(1 / 30.f);
    RunUntilUnderwater(false);

    // Two shots within a second share a name: the second replaces the first.
    std::string first = "a";
    // Tries up to three times because the two shots may fall on either side of a second's turn and
    // get different names. Emptying the folder each round leaves only the last pair to be counted.
    for (int i = 0; i < 3 && first != shot->lastScreenshot; ++i) {
        for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
            std::filesystem::remove(entry.path());
        }
        Input::TapKey(KeyCode::K);
        engine.Frame(1 / 30.f);
        first = shot->lastScreenshot;
        // The first shot is asked for by key and this one by a direct call, with a frame run after
        // each before its name is read.
        shot->TakeHiResShot();
        engine.Frame(1 / 30.f);
    }
    EXPECT_EQ(first, shot->lastScreenshot);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()),
                            std::filesystem::directory_iterator()),
              1);

    auto bytes = ReadFile(shot->lastScreenshot);
    ASSERT_TRUE(bytes);
    int w = 0, h = 0, channels = 0;
    stbi_uc* pixels = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes->data()),
                                            static_cast<int>(bytes->size()), &w, &h, &channels, 3);
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(w, 192);
    EXPECT_EQ(h, 108);
    // stb_image reports the channels stored in the file, even though 3 were asked for, so a PNG
    // with alpha would give 4 here.
    EXPECT_EQ(channels, 3);
    std::set<uint32_t> colours;
    for (int i = 0; i < w * h; ++i) {
        colours.insert(pixels[i * 3] << 16 | pixels[i * 3 + 1] << 8 | pixels[i * 3 + 2]);
    }
    stbi_image_free(pixels);
    EXPECT_GT(colours.size(), 100u);
}

}  // namespace
