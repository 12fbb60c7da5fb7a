#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "core/Core.h"
#include "render/Camera.h"
#include "render/GlContext.h"
#include "render/ScreenCapture.h"
#include "render/Window.h"

using namespace tf;

// Opens a real window, so it needs a display (./run-tests and CI start Xvfb
// when there is none); the other render tests draw off-screen without one.
TEST(GameWindow, FollowsSizeHandsOnEventsAndQuitsOnClose) {
    if (!Window::DisplayAvailable()) {
        GTEST_SKIP() << "no display to open a window on (DISPLAY and WAYLAND_DISPLAY are unset); "
                        "run under Xvfb (./run-tests starts one) to test the game window";
    }
    int savedW = Screen::width, savedH = Screen::height;
    Engine engine;
    std::string error;
    auto window = Window::Open(Window::Options{}, error);
    ASSERT_TRUE(window) << error;
    EXPECT_EQ(Window::Instance(), window.get());
    EXPECT_TRUE(GlContext::Available());
    EXPECT_EQ(Screen::width, window->drawableWidth());
    EXPECT_EQ(Screen::height, window->drawableHeight());
    EXPECT_EQ(Screen::width * 9, Screen::height * 16);  // 1280 x 720 unless scaled

    // Pictures come from the window's context at the window's size, drawn
    // with shaders made for it (not those of a context made earlier).
    GameObject::Create("Camera")->AddComponent<Camera>();
    auto picture = CaptureScreen(error);
    ASSERT_TRUE(picture) << error;
    EXPECT_EQ(picture->width, Screen::width);
    Color sky = picture->GetPixel(Screen::width / 2, Screen::height - 3);
    EXPECT_GT(sky.b, sky.r + 0.2f) << "the default sky";

    std::vector<Uint32> seen;
    int id = Window::AddEventHandler([&seen](const SDL_Event& e) { seen.push_back(e.type); });
    SDL_Event user{};
    user.type = SDL_USEREVENT;
    SDL_PushEvent(&user);
    window->PumpEvents();
    EXPECT_NE(std::find(seen.begin(), seen.end(), SDL_USEREVENT), seen.end());
    EXPECT_FALSE(engine.QuitRequested());

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    window->PumpEvents();
    EXPECT_TRUE(engine.QuitRequested());
    EXPECT_TRUE(window->closeRequested());

    Window::RemoveEventHandler(id);
    seen.clear();
    SDL_PushEvent(&user);
    window->PumpEvents();
    EXPECT_TRUE(seen.empty());

    window.reset();
    EXPECT_EQ(Window::Instance(), nullptr);
    EXPECT_FALSE(GlContext::Available());
    Screen::width = savedW;
    Screen::height = savedH;
}

TEST(GameWindow, DoesNotOpenWithoutADisplay) {
    // The display variables are taken away for this test only.
    struct Unset {
        std::string name;
        std::optional<std::string> value;
        explicit Unset(const char* n) : name(n) {
            if (const char* v = std::getenv(n)) {
                value = v;
            }
            unsetenv(n);
        }
        ~Unset() {
            if (value) {
                setenv(name.c_str(), value->c_str(), 1);
            }
        }
    } x("DISPLAY"), wayland("WAYLAND_DISPLAY");
    EXPECT_FALSE(Window::DisplayAvailable());
    std::string error;
    EXPECT_EQ(Window::Open(Window::Options{}, error), nullptr);
    EXPECT_NE(error.find("no display"), std::string::npos) << error;
    EXPECT_EQ(Window::Instance(), nullptr);
}
