#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/Gui.h"
#include "render/GlContext.h"
#include "render/RenderSettings.h"
#include "render/Renderer.h"
#include "render/ScreenCapture.h"
#include "render/Texture2D.h"

namespace tf::test {

// A screen of a test's size for tests that look at pictures: the screen
// size, the scene look and the renderer's draw flag come back as they were
// when it goes. CI always has a display (Xvfb) or the off-screen driver, so
// a test without a GL context fails rather than skips.
class PictureScreen {
public:
    PictureScreen(int width, int height)
        : width_(Screen::width),
          height_(Screen::height),
          drawEveryFrame_(Renderer::drawEveryFrame) {
        Screen::width = width;
        Screen::height = height;
        RenderSettings::Reset();
    }
    ~PictureScreen() {
        RenderSettings::Reset();
        Renderer::drawEveryFrame = drawEveryFrame_;
        Screen::width = width_;
        Screen::height = height_;
    }
    PictureScreen(const PictureScreen&) = delete;
    PictureScreen& operator=(const PictureScreen&) = delete;

    // "" once a context is current, else why not.
    static std::string Open() { return GlContext::EnsureOffscreen(); }

    // The screen's picture now (scene and overlays); null, with a test
    // failure saying why, when it cannot be drawn.
    static std::unique_ptr<Texture2D> Capture() {
        std::string error;
        auto picture = CaptureScreen(error);
        EXPECT_TRUE(picture) << error;
        return picture;
    }

private:
    int width_;
    int height_;
    bool drawEveryFrame_;
};

}  // namespace tf::test
