/*
 * Opens the game's front-end scenes without a player and judges them in two ways: by the colours
 * of a captured picture, and by the rectangles of buttons and tiles. Open loads a scene at once
 * and runs 30 frames so that its layout can settle; clicks and key presses need further frames
 * before their effect is checked. Preferences and the data folder live in a temporary folder owned
 * by the fixture.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <cmath>
#include "core/Content.h"
#include "core/Core.h"
#include "files/DataFolder.h"
#include "files/TempFolder.h"
#include "game_flow/PrefKeys.h"
#include "input/Input.h"
#include "input/KeyCode.h"
#include "prefs/PlayerPrefs.h"
#include "render/Texture2D.h"
#include "scene/SceneLoader.h"
#include "scene/SceneManager.h"
#include "support/PictureScreen.h"
#include "ui/Button.h"
#include "ui/Canvas.h"
#include "ui/RectTransform.h"
#include "ui/ScrollRect.h"
#include "ui/Ui.h"

using namespace tf;

namespace {

// The front-end screens of the game's own content, drawn off-screen.
class FrontEndLook : public ::testing::Test {
protected:
    // The content root comes first because the build list is read from it, and the data folder is
    // redirected before the preferences are opened.
    FrontEndLook() {
        Content::SetRoot(TF_CONTENT_DIR);
        BuildList::Reload();
        Prefabs::Clear();
        DataFolder::SetOverride(data_.Path());
        PlayerPrefs::Open(data_ / "prefs.db");
    }
    ~FrontEndLook() override {
        // The preferences file lies in data_, which is deleted after this body, so it has to be
        // closed first.
        PlayerPrefs::Close();
        DataFolder::Reset();
    }
    void Open(const std::string& scene) {
        ASSERT_EQ(SceneManager::LoadSceneNow(scene), "");
        Run(30);
    }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) {
            engine.Frame(1 / 60.f);
        }
    }
    // Where an element's centre is drawn, in screen pixels.
    Vector2 ScreenPoint(const std::string& path, Vector2 at) {
        GameObject* go = engine.FindByPath(path);
        EXPECT_TRUE(go && go->activeInHierarchy()) << path;
        if (!go) {
            return {0, 0};
        }
        auto* rect = go->GetComponent<RectTransform>();
        Canvas* canvas = go->GetComponentInParent<Canvas>();
        // The point is given as fractions of the rectangle: {0.5, 0.5} is its centre. With x 200,
        // width 100 and at.x 0.85 the result is 285, which the root canvas then converts to screen
        // pixels.
        const Rect r = rect->worldRect();
        return canvas->rootCanvas().CanvasToScreen({r.x + r.width * at.x, r.y + r.height * at.y});
    }

    // Declared before engine, so the folder exists first and is removed only after the engine is
    // gone.
    TempFolder data_{"front-end-look"};
    Engine engine;
};

struct Screenshot {
    const char* scene;
    // Runs after the scene has opened and before the picture is taken, to bring up a screen that
    // needs a click.
    std::function<void(Engine&)> setUp;
    const char* widget;                     // drawn where the scene puts it
    std::function<bool(Color)> widgetLook;  // the colour it shows at a point
    Vector2 point{0.85f, 0.2f};             // where in it: clear of captions and icons
};

// Requires a clear lead over red but only a slight one over blue: {0.3, 0.6, 0.5} is green, while
// the yellow {0.9, 0.8, 0.2} is not.
bool Green(Color c) {
    return c.g > c.r + 0.2f && c.g > c.b;
}
bool Blue(Color c) {
    return c.b > c.r + 0.3f && c.b > c.g;
}
bool Gold(Color c) {
    return c.r > 0.8f && c.g > 0.6f && c.b < 0.4f;
}

TEST_F(FrontEndLook, EveryScreenIsDrawnWithItsPanelsInPlace) {
    test::PictureScreen screen(960, 540);
    Renderer::drawEveryFrame = false;
    ASSERT_EQ(test::PictureScreen::Open(), "") << "pictures need a GL context";
    PlayerPrefs::SetInt(PrefKeys::Lang, 1);
    auto none = [](Engine&) {};
    // MainMenu is listed twice: once as it opens, and once after a click on its play button has
    // brought up the shop.
    const Screenshot screens[] = {
        {"Boot", none, "Canvas/Consent/Dialog/AgreeBtn/Face", Green},
        {"PreMenu",
         none,
         "Canvas/Tips",
         [](Color c) { return c.b > c.r && c.r < 0.2f; },
         {0.03f, 0.5f}},
        {"MainMenu", none, "MenuScreen/Canvas/MainPanel/PlayBtn/Face", Green},
        {"MainMenu",
         [](Engine& e) {
             Ui::Click("MenuScreen/Canvas/MainPanel/PlayBtn");
             (void)e;
         },
         "ShopScreen/Canvas/PlayBtn/Face", Green},
        {"LevelSelection", none, "Canvas/BackBtn/Face", Blue},
        {"Wardrobe", none, "Canvas/Items/PlayBtn/Face", Blue},
        {"Loading", none, "Canvas/Bar/Fill", Gold, {0.02f, 0.5f}},
    };
    for (const Screenshot& s : screens) {
        SCOPED_TRACE(std::string(s.scene) + " " + s.widget);
        Open(s.scene);
        s.setUp(engine);
        // Gives whatever setUp started a full second to finish before the capture.
        Run(60);
        auto image = test::PictureScreen::Capture();
        ASSERT_TRUE(image);
        std::set<uint32_t> colours;
        for (int y = 0; y < image->height; y += 3) {
            for (int x = 0; x < image->width; x += 3) {
                Color c = image->GetPixel(x, y);
                // Each channel is reduced to 0..63 and packed into six bits, so tiny shade
                // differences do not count as new colours. For example {1, 0.5, 0} becomes 63 <<
                // 12 | 31 << 6 | 0, which is 260032.
                colours.insert(uint32_t(c.r * 63) << 12 | uint32_t(c.g * 63) << 6 |
                               uint32_t(c.b * 63));
            }
        }
        EXPECT_GT(colours.size(), 60u) << "not a blank or flat screen";
        const Vector2 at = ScreenPoint(s.widget, s.point);
        // The screen point is used directly as a pixel position, which works because the picture
        // has the size of the screen.
        const Color seen = image->GetPixel(int(at.x), int(at.y));
        EXPECT_TRUE(s.widgetLook(seen))
            << "at " << at.x << "," << at.y << ": " << seen.r << " " << seen.g << " " << seen.b;
    }
}

TEST_F(FrontEndLook, TheShopShowsTheSharkInTheMiddle) {
    test::PictureScreen screen(960, 540);
    Renderer::drawEveryFrame = false;
    ASSERT_EQ(test::PictureScreen::Open(), "") << "pictures need a GL context";
    PlayerPrefs::SetInt(PrefKeys::Lang, 1);
    Open("MainMenu");
    // Without this click the main menu would be measured instead of the shop.
    ASSERT_TRUE(Ui::Click("MenuScreen/Canvas/MainPanel/PlayBtn"));
    Run(30);
    auto image = test::PictureScreen::Capture();
    ASSERT_TRUE(image);
    // The sea behind the stage is a dark blue; the great white is pale grey.
    auto shark = [](Color c) { return c.r > 0.3f && c.g > 0.3f && std::abs(c.r - c.b) < 0.25f; };
    // Counts the shark-coloured pixels in a box whose upper limits x1 and y1 are not included.
    auto count = [&](int x0, int x1, int y0, int y1) {
        int n = 0;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                n += shark(image->GetPixel(x, y)) ? 1 : 0;
            }
        }
        return n;
    };
    const int middle = count(336, 624, 190, 380);  // 30 % of the width, 35 % of the height
    // The box has 288 * 190 = 54720 pixels, so more than 4560 of them must look like the shark.
    // The strip at the left edge compared next has the same size, so the two counts can be set
    // against each other directly.
    EXPECT_GT(middle, 288 * 190 / 12) << "the shark fills part of the middle";
    EXPECT_GT(middle, 4 * count(0, 288, 190, 380)) << "and it is the middle, not the side";
}

// The buttons a screen shows at once never overlap and stay on the screen,
// whatever the window's shape.
TEST_F(FrontEndLook, ButtonsDoNotOverlapAtWideSquareOrUltrawideWindows) {
    // The shapes are 16:9, 4:3 and 21:9.
    const std::pair<int, int> sizes[] = {{1280, 720}, {1024, 768}, {2520, 1080}};
    PlayerPrefs::SetInt(PrefKeys::Lang, 1);
    // "MainMenu/shop" is not a scene name. The loop recognises it, opens MainMenu and clicks
    // through to the shop.
    const char* scenes[] = {"Boot", "MainMenu", "LevelSelection", "Wardrobe", "MainMenu/shop"};
    for (auto [w, h] : sizes) {
        // The screen takes its size before the scene opens, so the layout is made for that size.
        test::PictureScreen screen(w, h);
        for (std::string scene : scenes) {
            SCOPED_TRACE(scene + " at " + std::to_string(w) + "x" + std::to_string(h));
            const bool shop = scene == "MainMenu/shop";
            Open(shop ? "MainMenu" : scene);
            if (shop) {
                Ui::Click("MenuScreen/Canvas/MainPanel/PlayBtn");
                Run(2);
            }
            std::vector<std::pair<std::string, Rect>> rects;
            for (Canvas* canvas : Ui::CanvasesInDrawOrder()) {
                if (!canvas->gameObject().activeInHierarchy()) {
                    continue;
                }
                for (Button* b : canvas->gameObject().GetComponentsInChildren<Button>(false)) {
                    // Buttons inside a scroll list move with it; they are checked by the list.
                    if (b->gameObject().Path().find("/Scroll/") != std::string::npos) {
                        continue;
                    }
                    const Rect r = b->GetComponent<RectTransform>()->worldRect();
                    const Vector2 lo = canvas->CanvasToScreen({r.x, r.y});
                    const Vector2 hi = canvas->CanvasToScreen({r.x + r.width, r.y + r.height});
                    // One pixel of slack on every side absorbs rounding in the conversion.
                    EXPECT_TRUE(lo.x >= -1 && lo.y >= -1 && hi.x <= w + 1 && hi.y <= h + 1)
                        << b->gameObject().Path() << " leaves the screen";
                    // The rectangles are kept in screen pixels, so buttons on different canvases
                    // can be compared.
                    rects.emplace_back(b->gameObject().Path(),
                                       Rect{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y});
                }
            }
            for (size_t i = 0; i < rects.size(); ++i) {
                // Starting at i + 1 checks each pair once and never a button with itself.
                for (size_t j = i + 1; j < rects.size(); ++j) {
                    const Rect& a = rects[i].second;
                    const Rect& b = rects[j].second;
                    // Two buttons are apart if one ends before the other begins on either axis,
                    // give or take a pixel. If a spans 0 to 100 in x, b may begin at 99; at 98 it
                    // must be clear of a vertically.
                    const bool apart = a.x + a.width <= b.x + 1 || b.x + b.width <= a.x + 1 ||
                                       a.y + a.height <= b.y + 1 || b.y + b.height <= a.y + 1;
                    EXPECT_TRUE(apart) << rects[i].first << " overlaps " << rects[j].first;
                }
            }
        }
    }
}

// The level list shows several levels at once in a 1280 x 720 window.
TEST_F(FrontEndLook, TheLevelListShowsSeveralTilesAndScrolls) {
    test::PictureScreen screen(1280, 720);
    Open("LevelSelection");
    GameObject* viewport = engine.FindByPath("Canvas/Scroll/Viewport");
    ASSERT_NE(viewport, nullptr);
    const Rect view = viewport->GetComponent<RectTransform>()->worldRect();
    GameObject* row = engine.FindByPath("Canvas/Scroll/Viewport/Row");
    ASSERT_NE(row, nullptr);
    // One tile per mission, more than fit at once: several show, the rest
    // wait beyond the edge.
    const int tiles = row->transform().childCount();
    // At least five tiles must show and at least one must not, which takes more than five.
    ASSERT_GT(tiles, 5);
    int shown = 0;
    // The tiles are named from 1, not 0, up to the number of children.
    for (int n = 1; n <= tiles; ++n) {
        GameObject* tile = engine.FindByPath("Canvas/Scroll/Viewport/Row/" + std::to_string(n));
        ASSERT_NE(tile, nullptr) << "no tile " << n << " of " << tiles;
        const Rect r = tile->GetComponent<RectTransform>()->worldRect();
        // Counts only tiles that lie wholly inside the view from left to right. In a view from 0
        // to 1000, a tile at 900 with width 150 is cut off and left out.
        shown += r.x >= view.x && r.x + r.width <= view.x + view.width ? 1 : 0;
    }
    EXPECT_GE(shown, 5);
    EXPECT_LT(shown, tiles) << "every tile fits: nothing to scroll to";
    GameObject* scrollObject = engine.FindByPath("Canvas/Scroll");
    ASSERT_NE(scrollObject, nullptr);
    auto* scroll = scrollObject->GetComponent<ScrollRect>();
    ASSERT_NE(scroll, nullptr);
    // The left arrow must lower this value, so the list has to open somewhere above its minimum
    // for the check below to hold.
    const float before = scroll->horizontalNormalizedPosition();
    // The key is down for exactly one frame. It is released again so that the held state does not
    // carry on into later frames.
    Input::SetKeyState(KeyCode::LeftArrow, true);
    Run(1);
    Input::SetKeyState(KeyCode::LeftArrow, false);
    Run(1);
    EXPECT_LT(scroll->horizontalNormalizedPosition(), before) << "the arrow keys scroll";
    GameObject* back = engine.FindByPath("Canvas/BackBtn");
    ASSERT_NE(back, nullptr);
    // The back button lies outside the scroll area and must still be there after the list has
    // moved.
    EXPECT_TRUE(back->activeInHierarchy());
}

}  // namespace
