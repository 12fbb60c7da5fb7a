#include <gtest/gtest.h>

#include "support/PictureScreen.h"

#include <cstdlib>
#include <fstream>
#include <optional>
#include <set>
#include <string>

#include "support/MissionLookFixture.h"

#include "core/Content.h"
#include "core/Core.h"
#include "render/Camera.h"
#include "render/Renderer.h"
#include "ui/Ui.h"
#include "uidraw/DrawList.h"
#include "uidraw/MinimapDraw.h"

using namespace tf;

namespace {

// The bay as the player sees it from the gameplay camera behind the shark,
// at the start, off the shore and over the trench, below and above the water.
class BayLook : public test::MissionLookFixture {
protected:
    BayLook() : MissionLookFixture("scenes/Bay.json") {}

    // Puts the shark at a place, facing along yaw, and holds it there while
    // the camera, which follows it smoothly, catches up.
    void PlaceShark(Vector3 at, float yaw) {
        for (int frame = 0; frame < 90; ++frame) {
            shark->transform().SetPosition(at);
            shark->transform().SetRotation(Quat::Euler(0, yaw, 0));
            engine.Frame(1 / 60.f);
        }
    }

    // With TF_PICTURE_DIR set, the pictures are kept there to be looked at.
    static void Keep(const Texture2D& image, const std::string& name) {
        if (const char* dir = std::getenv("TF_PICTURE_DIR")) {
            std::vector<uint8_t> png = image.EncodeToPNG();
            std::ofstream(std::string(dir) + "/" + name + ".png", std::ios::binary)
                .write(reinterpret_cast<const char*>(png.data()),
                       static_cast<std::streamsize>(png.size()));
        }
    }
};

struct Place {
    const char* name;
    Vector3 at;
    float yaw;
};

// Mean colour of a band of rows (fractions of the height, 0 the bottom).
Color BandColour(const Texture2D& image, float from, float to) {
    double r = 0, g = 0, b = 0;
    int n = 0;
    for (int y = int(image.height * from); y < int(image.height * to); ++y) {
        for (int x = 0; x < image.width; x += 2) {
            Color c = image.GetPixel(x, y);
            r += c.r, g += c.g, b += c.b, ++n;
        }
    }
    return {float(r / n), float(g / n), float(b / n), 1};
}

TEST_F(BayLook, EveryPlaceIsFullOfColourWithTheSharkInTheMiddle) {
    // Water at 17.5: the camera rides about 1.4 above the shark, so a shark
    // at the surface is seen from the air.
    const Place places[] = {
        {"start_below", {0, 5, -6}, 0},        {"start_above", {0, 17.3, -6}, 0},
        {"shore_below", {20, 10, 82}, 0},      {"shore_above", {20, 17.3, 84}, 0},
        {"trench_below", {-86, -8, -40}, 180}, {"trench_above", {-86, 17.3, -40}, 180},
    };
    for (const Place& place : places) {
        SCOPED_TRACE(place.name);
        PlaceShark(place.at, place.yaw);
        Camera* camera = Camera::main();
        ASSERT_NE(camera, nullptr);
        const bool below = camera->transform().position().y < 17.5f;
        EXPECT_EQ(below, place.at.y < 17) << "the camera is where the place says";
        const Vector3 at = camera->WorldToScreenPoint(shark->transform().position());
        ASSERT_GT(at.z, 0) << "the shark is in front of the camera";
        EXPECT_NEAR(at.x, Screen::width / 2.f, Screen::width * 0.1f);
        EXPECT_TRUE(at.y > Screen::height * 0.2f && at.y < Screen::height * 0.8f);
        auto image = test::PictureScreen::Capture();
        ASSERT_TRUE(image);
        Keep(*image, place.name);
        EXPECT_GT(DistinctColours(*image), 400u)
            << "a place with depth and things in it, not a flat fill";
        EXPECT_GT(SharkPixelsAround(at, 6), 60) << "the shark stands out from what is behind it";
        // The top of the picture: blue-green water below, a blue sky above.
        Color top = BandColour(*image, 0.9f, 1.f);
        if (below) {
            EXPECT_GT(top.g, top.r + 0.15f) << top.r << " " << top.g << " " << top.b;
            EXPECT_GT(top.b, top.r + 0.15f);
        } else {
            EXPECT_GT(top.b, 0.6f) << "clear air: " << top.r << " " << top.g << " " << top.b;
            EXPECT_GT(top.b, top.r + 0.1f);
        }
    }
}

// The minimap shows the bay: off the piers the land fills the top of the
// map (ahead, north) and the deep trench shows to the west.
TEST_F(BayLook, TheMinimapShowsTheLandAheadAndTheTrench) {
    PlaceShark({20, 10, 82}, 0);
    const Vector2 surface(static_cast<float>(Screen::width), static_cast<float>(Screen::height));
    DrawList list(Box{{0, 0}, surface});
    BuildFreeMinimaps(surface, list);
    const Box box = FreeMinimapBox(surface);
    const Vector2 centre = (box.min + box.max) * 0.5f;
    int landAhead = 0, deepWest = 0;
    for (const DrawCmd& c : list.commands()) {
        if (c.kind != DrawCmd::Kind::Fan || c.points.size() < 4) {
            continue;
        }
        const Vector2 hub = c.points[0];
        if (c.color.r > 0.8f && c.color.g > 0.7f && c.color.b > 0.4f && c.color.b < 0.6f) {
            landAhead += hub.y < centre.y ? 1 : -100;  // land is never behind
        } else if (c.color.r < 0.05f && c.color.b < 0.2f && c.color.b > 0.1f) {
            deepWest += hub.x < centre.x ? 1 : -100;
        }
    }
    EXPECT_GT(landAhead, 3);
    EXPECT_GT(deepWest, 3);
}

}  // namespace
