#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <utility>

#include "support/PictureScreen.h"
#include "support/SandboxFixture.h"

#include "core/Content.h"
#include "core/Core.h"
#include "render/ModelRenderer.h"
#include "render/Renderer.h"
#include "ui/Ui.h"

namespace tf::test {

// A mission scene as the player sees it once the first mission has started,
// on a small off-screen screen; pictures are drawn when taken.
class MissionLookFixture : public SandboxFixture {
protected:
    explicit MissionLookFixture(std::string scene) : SandboxFixture(std::move(scene)) {}

    void SetUp() override {
        Content::SetRoot(TF_CONTENT_DIR);
        screen_.emplace(480, 270);
        Renderer::drawEveryFrame = false;
        ASSERT_EQ(PictureScreen::Open(), "") << "the look needs a GL context";
        Load(1);
        Run(0.5f);
        ASSERT_TRUE(Ui::Click("Canvas/InstructionPanel/StartBtn"));
        Run(1);
        shark = engine.FindByPath("Shark");
        ASSERT_TRUE(shark && shark->activeInHierarchy());
    }
    void TearDown() override { screen_.reset(); }

    // Distinct colours over every other pixel: a picture with depth and
    // things in it has hundreds, a flat fill a handful.
    static size_t DistinctColours(const Texture2D& image) {
        std::set<uint32_t> colours;
        for (int y = 0; y < image.height; y += 2) {
            for (int x = 0; x < image.width; x += 2) {
                Color c = image.GetPixel(x, y);
                colours.insert(uint32_t(c.r * 255) << 16 | uint32_t(c.g * 255) << 8 |
                               uint32_t(c.b * 255));
            }
        }
        return colours.size();
    }

    // Pixels around a screen point that change when the shark's model is
    // hidden: the shark's own pixels, unlike the water behind it.
    int SharkPixelsAround(Vector3 at, int radius) {
        auto with = PictureScreen::Capture();
        shark->GetComponent<ModelRenderer>()->SetEnabled(false);
        auto without = PictureScreen::Capture();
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

    GameObject* shark = nullptr;
    std::optional<PictureScreen> screen_;
};

}  // namespace tf::test
