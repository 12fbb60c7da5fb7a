#include <gtest/gtest.h>

#include "support/PictureScreen.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "core/Core.h"
#include "render/GlContext.h"
#include "render/ScreenCapture.h"
#include "render/Texture2D.h"
#include "scene/SceneManager.h"
#include "ui/Button.h"
#include "ui/Canvas.h"
#include "ui/RectTransform.h"
#include "ui/Text.h"
#include "ui/Ui.h"
#include "uidraw/UiLayout.h"
#include "uidraw/UiRenderer.h"

using namespace tf;

namespace {

float Distance(Color a, Color b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

// The UI test canvas drawn on a 960x540 screen: half the reference size, so
// every canvas rectangle lands at half its canvas coordinates.
class UiPicture : public ::testing::Test {
protected:
    void SetUp() override {
        screen_.emplace(960, 540);
        ASSERT_EQ(test::PictureScreen::Open(), "")
            << "picture tests need a display or an off-screen GL context";
        ASSERT_EQ(SceneManager::LoadSceneNow("UiTest"), "");
        engine.Frame(1 / 60.f);
        canvas = engine.FindByPath("Canvas")->GetComponent<Canvas>();
    }
    void TearDown() override { screen_.reset(); }

    static std::unique_ptr<Texture2D> Capture() { return test::PictureScreen::Capture(); }

    // Where a canvas point is on the screen (pixels, origin bottom left),
    // by the UI's own mapping, the one presses use.
    Vector2 Screen(const std::string& path, Vector2 fraction) {
        GameObject* go = engine.FindByPath(path);
        EXPECT_NE(go, nullptr) << path;
        Rect r = go->GetComponent<RectTransform>()->worldRect();
        return canvas->CanvasToScreen({r.x + r.width * fraction.x, r.y + r.height * fraction.y});
    }
    Color At(const Texture2D& picture, Vector2 screen) {
        return picture.GetPixel(static_cast<int>(screen.x), static_cast<int>(screen.y));
    }
    // Pixels within dist of a colour inside a screen rectangle.
    int CountNear(const Texture2D& picture, Rect screen, Color color, float dist) {
        int n = 0;
        for (int y = static_cast<int>(screen.y); y < static_cast<int>(screen.y + screen.height);
             ++y) {
            for (int x = static_cast<int>(screen.x); x < static_cast<int>(screen.x + screen.width);
                 ++x) {
                n += Distance(picture.GetPixel(x, y), color) < dist ? 1 : 0;
            }
        }
        return n;
    }

    Engine engine;
    Canvas* canvas = nullptr;

private:
    std::optional<test::PictureScreen> screen_;
};

constexpr Color kRed{0.9f, 0.15f, 0.15f};
constexpr Color kGreen{0.15f, 0.8f, 0.25f};
constexpr Color kYellow{1, 0.8f, 0.1f};
constexpr Color kFrame{0.25f, 0.25f, 0.25f};
constexpr Color kMagenta{0.9f, 0.2f, 0.8f};
constexpr Color kCyan{0.3f, 1, 1};

// Draws a picture, top half red and bottom half blue, in the OnGUI pass.
class GuiPicture : public Behaviour {
public:
    TF_COMPONENT(GuiPicture, Behaviour)
    void Start() override {
        picture = std::make_unique<Texture2D>(8, 8);
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 8; ++x) {
                picture->SetPixel(x, y, y >= 4 ? Color::red() : Color::blue());
            }
        }
        picture->Apply();
    }
    void OnGUI(Gui& gui) override {
        gui.DrawTexture({20, 20, 80, 80}, Ref<Texture>(picture.get()));
    }
    std::unique_ptr<Texture2D> picture;
};
void GuiPicture::Reflect(TypeBuilder<GuiPicture>&) {}
TF_REGISTER(GuiPicture)

}  // namespace

TEST_F(UiPicture, OnGuiPicturesDrawOnTopTheRightWayUp) {
    GameObject::Create("Gui")->AddComponent<GuiPicture>();
    engine.Frame(1 / 60.f);
    auto picture = Capture();
    ASSERT_TRUE(picture);
    // Screen pixels from the top left: the red half above the blue one.
    EXPECT_LT(Distance(picture->GetPixel(60, 540 - 40), Color::red()), 0.05f);
    EXPECT_LT(Distance(picture->GetPixel(60, 540 - 80), Color::blue()), 0.05f);
    EXPECT_GT(Distance(picture->GetPixel(60, 540 - 110), Color::blue()), 0.5f);
}

TEST_F(UiPicture, WidgetsShowTheirColoursWhereTheyAre) {
    auto picture = Capture();
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width, 960);
    EXPECT_EQ(picture->height, 540);
    // TF_UIDRAW_PICTURES=<folder> keeps the picture for a person to look at.
    if (const char* dir = std::getenv("TF_UIDRAW_PICTURES")) {
        auto png = picture->EncodeToPNG();
        std::ofstream(std::string(dir) + "/uitest.png", std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()),
                   static_cast<std::streamsize>(png.size()));
    }

    // A button's colour is inside it (clear of its label) and not beside it.
    EXPECT_LT(Distance(At(*picture, Screen("Canvas/RedButton", {0.1f, 0.2f})), kRed), 0.08f);
    EXPECT_LT(Distance(At(*picture, Screen("Canvas/RedButton", {0.9f, 0.8f})), kRed), 0.08f);
    EXPECT_GT(Distance(At(*picture, Screen("Canvas/RedButton", {-0.1f, 0.5f})), kRed), 0.5f);
    EXPECT_GT(Distance(At(*picture, Screen("Canvas/RedButton", {0.5f, 1.2f})), kRed), 0.5f);

    // The bar is filled to one half from the left.
    EXPECT_LT(Distance(At(*picture, Screen("Canvas/BarFrame", {0.25f, 0.5f})), kYellow), 0.08f);
    EXPECT_LT(Distance(At(*picture, Screen("Canvas/BarFrame", {0.45f, 0.5f})), kYellow), 0.08f);
    EXPECT_LT(Distance(At(*picture, Screen("Canvas/BarFrame", {0.55f, 0.5f})), kFrame), 0.08f);
    EXPECT_LT(Distance(At(*picture, Screen("Canvas/BarFrame", {0.9f, 0.5f})), kFrame), 0.08f);

    // The message draws glyphs of its colour inside its rectangle.
    Vector2 lo = Screen("Canvas/Message", {0, 0}), hi = Screen("Canvas/Message", {1, 1});
    EXPECT_GT(CountNear(*picture, {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y}, kCyan, 0.2f), 200);

    // Scroll items show inside the scroll view and not below it, where the
    // second item runs on.
    EXPECT_LT(
        Distance(At(*picture, Screen("Canvas/ScrollView/Content/Item0", {0.1f, 0.5f})), kMagenta),
        0.1f);
    Vector2 below = Screen("Canvas/ScrollView", {0.2f, -0.05f});
    ASSERT_LT(below.y, Screen("Canvas/ScrollView/Content/Item1", {0.2f, 0.5f}).y);
    EXPECT_GT(Distance(At(*picture, below), kMagenta), 0.5f);
    Vector2 bottom = Screen("Canvas/ScrollView", {0, 0});
    EXPECT_EQ(CountNear(*picture, {bottom.x, bottom.y - 80, 250, 78}, kMagenta, 0.3f), 0);
}

TEST_F(UiPicture, APressAtTheDrawnButtonPressesIt) {
    // The red quad the UI drew, found in the frame's drawing commands.
    DrawList list;
    UiRenderer::Instance().Build(Screen::width, Screen::height, list);
    const DrawCmd* red = nullptr;
    for (const DrawCmd& c : list.commands()) {
        if (c.kind == DrawCmd::Kind::Quad && Distance(c.color, kRed) < 0.01f) {
            red = &c;
        }
    }
    ASSERT_NE(red, nullptr);
    Vector2 centre = (red->box.min + red->box.max) * 0.5f;
    Vector2 point = SurfaceToScreen(centre, static_cast<float>(Screen::height));

    int clicks = 0;
    engine.FindByPath("Canvas/RedButton")->GetComponent<Button>()->onClick.AddListener([&] {
        ++clicks;
    });
    Ui::PointerDown(point);
    EXPECT_TRUE(Ui::PointerUp(point));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(engine.FindByPath("Canvas/Status")->GetComponent<Text>()->text, "Red pressed");
    ASSERT_TRUE(engine.FindByPath("Canvas/PressedMark")->activeInHierarchy());

    engine.Frame(1 / 60.f);
    auto picture = Capture();
    ASSERT_TRUE(picture);
    EXPECT_LT(Distance(At(*picture, Screen("Canvas/PressedMark", {0.5f, 0.5f})), {0.6f, 1, 0.2f}),
              0.08f);
}

TEST_F(UiPicture, AButtonHeldDownLooksPressed) {
    Vector2 point = Screen("Canvas/GreenButton", {0.15f, 0.2f});
    auto before = Capture();
    ASSERT_TRUE(before);
    EXPECT_LT(Distance(At(*before, point), kGreen), 0.08f);

    Ui::PointerDown(point);
    engine.Frame(0.25f);  // past the colour fade
    auto held = Capture();
    ASSERT_TRUE(held);
    Color pressed{kGreen.r * 0.784f, kGreen.g * 0.784f, kGreen.b * 0.784f};
    EXPECT_LT(Distance(At(*held, point), pressed), 0.06f);
    Ui::PointerUp(point);
}
