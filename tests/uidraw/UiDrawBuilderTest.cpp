/*
 * Turns live UI trees into drawing commands and compares those commands with the geometry and
 * state they came from. A typical test builds GameObjects, runs one engine frame, calls Build and
 * picks commands out of the DrawList by colour, so things that must be told apart need different
 * colours. Expected boxes come either from hand-worked numbers or from a second route through the
 * code, such as a raycast or CanvasMapping. Canvas and screen points have y running up while
 * surface boxes have y running down, so a box's min is its top-left corner. Minimap, help overlay
 * and icon pictures are covered in the same file.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/Core.h"
#include "devices/ControlMap.h"
#include "input/Input.h"
#include "kits/MapArea.h"
#include "kits/MapController.h"
#include "kits/MapMarker.h"
#include "render/Camera.h"
#include "ui/Button.h"
#include "ui/Canvas.h"
#include "ui/CanvasGroup.h"
#include "ui/CanvasScaler.h"
#include "ui/Image.h"
#include "ui/InputField.h"
#include "ui/Mask.h"
#include "ui/RectMask2D.h"
#include "ui/RectTransform.h"
#include "ui/Sprite.h"
#include "ui/Text.h"
#include "ui/Toggle.h"
#include "ui/Ui.h"
#include "uidraw/HelpOverlay.h"
#include "uidraw/IconSprites.h"
#include "uidraw/MinimapDraw.h"
#include "uidraw/UiDrawBuilder.h"

using namespace tf;

namespace {

// Builds UI trees in code on a 1280x720 screen (not the reference size, so
// the canvas scale matters) and turns them into drawing commands without
// any GL context.
class UiDraw : public ::testing::Test {
protected:
    // Screen's size is static and outlives a test, so the old values are kept for TearDown. The
    // engine member is constructed before this runs, so only work after SetUp can rely on
    // 1280x720.
    void SetUp() override {
        savedWidth_ = Screen::width;
        savedHeight_ = Screen::height;
        Screen::width = 1280;
        Screen::height = 720;
    }
    // The help overlay's visibility is static like the screen size. It is cleared here, which also
    // happens after a failed ASSERT, so that one test cannot leave the help open for the next.
    void TearDown() override {
        Screen::width = savedWidth_;
        Screen::height = savedHeight_;
        HelpOverlay::SetVisible(false);
    }

    GameObject* MakeCanvas() {
        GameObject* go = GameObject::Create("Canvas");
        go->AddComponent<RectTransform>();
        go->AddComponent<Canvas>();
        auto* scaler = go->AddComponent<CanvasScaler>();
        // Weighs the width and height ratios equally. At 1280x720 both are 2/3, so 300 canvas
        // units come out as 200 pixels in the tests below.
        scaler->matchWidthOrHeight = 0.5f;
        return go;
    }
    // Laid out from the parent's bottom-left corner: (x, y, w, h) inside it.
    template <class G = Image>
    G* Make(const std::string& name, GameObject* parent, Rect r, Color color = Color::white()) {
        // The object joins its parent at creation, so the order of the Make calls is the order of
        // the siblings, which the draw order test depends on.
        GameObject* go = GameObject::Create(name, &parent->transform());
        auto* rt = go->AddComponent<RectTransform>();
        // With anchors and pivot all at zero, anchoredPosition is the distance between the two
        // bottom-left corners and sizeDelta is the full size. A child at {500, 50} in a panel at
        // {200, 100} therefore starts at canvas (700, 150).
        rt->anchorMin = rt->anchorMax = rt->pivot = {0, 0};
        rt->anchoredPosition = {r.x, r.y};
        rt->sizeDelta = {r.width, r.height};
        G* g = go->AddComponent<G>();
        g->color = color;
        return g;
    }
    // A fresh builder and list are made on each call and no frame is run, so a second call shows
    // whatever the test has changed since the first.
    DrawList Build() {
        DrawList list;
        UiDrawBuilder(surface, measure).BuildAll(list);
        return list;
    }
    // The commands drawn in a colour (ignoring alpha).
    static std::vector<DrawCmd> WithColor(const DrawList& list, Color c) {
        // Holds copies in drawing order, so the result stays valid when the list passed in was a
        // temporary, as in WithColor(Build(), kRed).
        std::vector<DrawCmd> out;
        for (const DrawCmd& cmd : list.commands()) {
            // The three channel differences are summed before the comparison, so the tolerance
            // applies to their total. Leaving alpha out lets faded commands still be found by
            // their colour.
            if (std::abs(cmd.color.r - c.r) + std::abs(cmd.color.g - c.g) +
                    std::abs(cmd.color.b - c.b) <
                1e-3f) {
                out.push_back(cmd);
            }
        }
        return out;
    }

    Engine engine;
    // Must match the size set in SetUp: surface and screen pixels are then equally large and
    // differ only in the direction of y.
    Vector2 surface{1280, 720};
    FixedAdvanceMeasure measure;

private:
    int savedWidth_ = 0;
    int savedHeight_ = 0;
};

constexpr Color kRed{1, 0, 0, 1};
constexpr Color kBlue{0, 0, 1, 1};

}  // namespace

TEST_F(UiDraw, WhatIsDrawnAtAPointIsWhatAPressThereHits) {
    GameObject* canvas = MakeCanvas();
    Image* panel = Make("Panel", canvas, {200, 100, 900, 600}, kBlue);
    // The button covers canvas x 700 to 1000 and y 150 to 270. That leaves the panel's corners and
    // its centre at (650, 400) uncovered, so the probes meant for the panel are not caught by the
    // button in front of it.
    Image* button = Make("Ok", &panel->gameObject(), {500, 50, 300, 120}, kRed);
    button->gameObject().AddComponent<Button>();
    engine.Frame(1 / 60.f);

    DrawList list = Build();
    for (Image* image : {panel, button}) {
        auto cmds = WithColor(list, image->color);
        // Stops the test on a mismatch, because cmds[0] is read next and an empty vector would
        // make that undefined.
        ASSERT_EQ(cmds.size(), 1u) << image->gameObject().name;
        const Box& box = cmds[0].box;
        // Just inside each corner hits the image; just outside does not.
        Vector2 inset{3, 3};
        // Probes the top-left corner, the bottom-right corner and the middle of the drawn box,
        // each corner moved 3 pixels inwards to stay clear of rounding.
        for (Vector2 p : {box.min + inset, box.max - inset, (box.min + box.max) * 0.5f}) {
            EXPECT_EQ(Ui::RaycastScreen(SurfaceToScreen(p, surface.y)), image)
                << image->gameObject().name;
        }
        // For the button this outside point still lies on the panel, so the check is that the hit
        // is some other result, not that nothing is hit.
        EXPECT_NE(Ui::RaycastScreen(SurfaceToScreen(box.min - inset, surface.y)), image);
    }
    // The canvas scale blends 1280/1920 and 720/1080 (both 2/3 here).
    auto cmds = WithColor(list, kRed);
    EXPECT_NEAR(cmds[0].box.width(), 200, 1e-3);
    EXPECT_NEAR(cmds[0].box.min.x, (200 + 500) * 2.f / 3, 1e-3);
    // The canvas bottom edge is the box's max y, as y is flipped: 150 units up is 100 pixels,
    // giving 720 - 100 = 620.
    EXPECT_NEAR(cmds[0].box.max.y, 720 - (100 + 50) * 2.f / 3, 1e-3);
}

TEST_F(UiDraw, ButtonsAreTintedByTheirStateAndFadedByGroups) {
    GameObject* canvas = MakeCanvas();
    Image* image = Make("Play", canvas, {100, 100, 200, 100}, {0.5f, 1, 1, 1});
    auto* button = image->gameObject().AddComponent<Button>();
    // Without a fade the state's colour applies in full by the next frame; otherwise the checks
    // would read a blend of two states.
    button->colors.fadeDuration = 0;
    engine.Frame(1 / 60.f);
    // Uses EXPECT because ASSERT cannot be used in a lambda that returns a value. Since the code
    // then carries on after a failure, an empty list yields a clear colour instead of being
    // indexed.
    auto tintOf = [&] {
        auto list = Build();
        EXPECT_EQ(list.commands().size(), 1u);
        return list.commands().empty() ? Color::clear() : list.commands()[0].color;
    };
    EXPECT_EQ(tintOf(), (Color{0.5f, 1, 1, 1}));

    // The point is given in canvas units, inside the button's 100 to 300 by 100 to 200, and
    // converted to the screen position a real press would have.
    Ui::PointerDown(canvas->GetComponent<Canvas>()->CanvasToScreen({150, 150}));
    engine.Frame(1 / 60.f);
    Color pressed = tintOf();
    // The state's tint is multiplied into the image's own colour: red 0.5 * 0.784 = 0.392, while
    // green starts at 1 and becomes 0.784.
    EXPECT_NEAR(pressed.r, 0.5f * 0.784f, 1e-3);
    EXPECT_NEAR(pressed.g, 0.784f, 1e-3);
    // Releases the press so that the disabled and faded checks below do not start from a held
    // button.
    Ui::PointerUp(canvas->GetComponent<Canvas>()->CanvasToScreen({150, 150}));

    button->interactable = false;
    engine.Frame(1 / 60.f);
    EXPECT_NEAR(tintOf().a, 0.5f, 1e-3);  // the disabled colour's alpha

    // The button is enabled again first so that its own alpha is back at 1. The 0.25 measured next
    // then comes from the group alone.
    button->interactable = true;
    canvas->AddComponent<CanvasGroup>()->alpha = 0.25f;
    engine.Frame(1 / 60.f);
    EXPECT_NEAR(tintOf().a, 0.25f, 1e-3);
}

TEST_F(UiDraw, MasksClipWhatIsBelowThem) {
    GameObject* canvas = MakeCanvas();
    Image* view = Make("View", canvas, {300, 300, 600, 300}, kBlue);
    view->gameObject().AddComponent<Mask>()->showMaskGraphic = false;
    // Reaches past the view on three sides: it covers canvas x 200 to 1000 and y 100 to 400,
    // against the view's 300 to 900 and 300 to 600.
    Image* item = Make("Item", &view->gameObject(), {-100, -200, 800, 300}, kRed);
    Image* soft = Make("Soft", canvas, {1000, 300, 400, 300}, kBlue);
    // The order is left, bottom, right, top. From {1000, 300, 400, 300} this leaves x 1000 + 10, y
    // 300 + 20, width 400 - 10 - 30 = 360 and height 300 - 20 - 40 = 240.
    soft->gameObject().AddComponent<RectMask2D>()->padding = {10, 20, 30, 40};
    Image* inner = Make("Inner", &soft->gameObject(), {0, 0, 400, 300}, {0, 1, 0, 1});
    Image* free = Make("Free", &soft->gameObject(), {0, 0, 400, 300}, {1, 1, 0, 1});
    // Opts this image out of the masks above it, so its clip must be the whole surface although it
    // has the same parent and rectangle as Inner.
    free->maskable = false;
    engine.Frame(1 / 60.f);

    DrawList list = Build();
    // The mask's own graphic is hidden, the item is clipped to the mask.
    ASSERT_EQ(WithColor(list, kBlue).size(), 1u);  // only the RectMask2D's
    auto clipped = WithColor(list, kRed);
    ASSERT_EQ(clipped.size(), 1u);
    CanvasMapping m = CanvasMapping::For(*canvas->GetComponent<Canvas>(), surface);
    // The clip is the mask's full rectangle, not its overlap with the item, which here does not
    // reach the view's top.
    EXPECT_EQ(clipped[0].clip, m.ToSurface(Rect{300, 300, 600, 300}));
    EXPECT_EQ(WithColor(list, {0, 1, 0, 1})[0].clip, m.ToSurface(Rect{1010, 320, 360, 240}));
    EXPECT_EQ(WithColor(list, {1, 1, 0, 1})[0].clip, (Box{{0, 0}, surface}));
    (void)item;
    (void)inner;
}

TEST_F(UiDraw, ChildrenDrawOverParentsAndLaterSiblings) {
    GameObject* back = MakeCanvas();
    GameObject* front = MakeCanvas();
    front->GetComponent<Canvas>()->sortingOrder = 5;
    Make("FrontPanel", front, {0, 0, 100, 100}, {0, 0, 0.5f, 1});
    Image* a = Make("A", back, {0, 0, 100, 100}, {0.1f, 0, 0, 1});
    // Must come out between A at 0.1 and B at 0.3: a child follows its parent directly, before the
    // parent's next sibling.
    Make("AChild", &a->gameObject(), {0, 0, 50, 50}, {0.2f, 0, 0, 1});
    Make("B", back, {0, 0, 100, 100}, {0.3f, 0, 0, 1});
    Toggle* toggle =
        Make("Toggle", back, {0, 0, 40, 40}, {0.4f, 0, 0, 1})->gameObject().AddComponent<Toggle>();
    // If drawn, the check would also give 0.5, the same key as FrontPanel, so it is the number of
    // commands compared below that would reveal it.
    toggle->graphic = Make("Check", &toggle->gameObject(), {0, 0, 20, 20}, {0.5f, 0, 0, 1});
    toggle->SetIsOn(false);
    engine.Frame(1 / 60.f);

    std::vector<float> order;
    DrawList list = Build();
    for (const DrawCmd& c : list.commands()) {
        // Red plus blue serves as a label for each image. FrontPanel has no red and 0.5 blue, so
        // it gives 0.5 and has to come last.
        order.push_back(c.color.r + c.color.b);
    }
    // The unchecked toggle's checkmark draws nothing.
    std::vector<float> expected{0.1f, 0.2f, 0.3f, 0.4f, 0.5f};
    ASSERT_EQ(order.size(), expected.size());
    for (size_t i = 0; i < order.size(); ++i) {
        EXPECT_NEAR(order[i], expected[i], 1e-6) << i;
    }
}

TEST_F(UiDraw, TextsAndGuiLabelsLandInTheirRectangles) {
    GameObject* canvas = MakeCanvas();
    Text* text = Make<Text>("Label", canvas, {300, 600, 600, 200}, kRed);
    // The colour tag splits the line into two commands: "Hello " in the text's own red and "blue"
    // in blue.
    text->text = "Hello <color=#0000ff>blue</color>";
    text->fontSize = 30;
    text->alignment = TextAnchor::MiddleCenter;
    engine.Frame(1 / 60.f);

    DrawList list = Build();
    auto red = WithColor(list, kRed);
    auto blue = WithColor(list, kBlue);
    ASSERT_EQ(red.size(), 1u);
    ASSERT_EQ(blue.size(), 1u);
    EXPECT_FLOAT_EQ(red[0].fontSize, 20);  // 30 canvas units at 2/3
    CanvasMapping m = CanvasMapping::For(*canvas->GetComponent<Canvas>(), surface);
    Box box = m.ToSurface(Rect{300, 600, 600, 200});
    EXPECT_GT(red[0].box.min.x, box.min.x);
    // The run's right end is worked out from its left edge and measured width at 20 pixels, as
    // centred text must end before the box does.
    EXPECT_LT(blue[0].box.min.x + measure.Width("blue", 20, false), box.max.x);
    // One line is as high as its font size. The box spans surface y 186.67 to 320 with its middle
    // at 253.33, so a 20 pixel line starts 10 above that.
    EXPECT_NEAR(red[0].box.min.y, (box.min.y + box.max.y) * 0.5f - 10, 1e-3);

    // OnGUI rectangles are screen pixels from the top left, stretched to a
    // surface of another size.
    DrawList gui;
    GuiCommand label;
    label.rect = {640, 360, 200, 50};
    label.text = "score";
    label.style.fontSize = 24;
    // The surface is twice the 1280x720 screen, so position and font size double: 640 to 1280, 360
    // to 720 and 24 to 48. Both sides count y from the top, so nothing is flipped.
    UiDrawBuilder({2560, 1440}, measure).BuildGui({label}, gui);
    ASSERT_EQ(gui.commands().size(), 1u);
    EXPECT_EQ(gui.commands()[0].box.min, Vector2(1280, 720));
    EXPECT_FLOAT_EQ(gui.commands()[0].fontSize, 48);
}

TEST_F(UiDraw, BestFitTextShrinksUntilItFits) {
    GameObject* canvas = MakeCanvas();
    Text* text = Make<Text>("Fit", canvas, {0, 0, 300, 90}, kRed);
    text->text = "a rather long line of words";
    text->resizeTextForBestFit = true;
    text->resizeTextMinSize = 6;
    // At 2/3 this is 40 pixels, and the box is only 200 by 60, so a single line would fit its
    // height at the largest size. The text has to shrink to leave room for more lines.
    text->resizeTextMaxSize = 60;
    engine.Frame(1 / 60.f);

    auto runs = WithColor(Build(), kRed);
    ASSERT_FALSE(runs.empty());
    float size = runs[0].fontSize;
    EXPECT_LT(size, 60 * 2.f / 3);
    EXPECT_GE(size, 6 * 2.f / 3);
    CanvasMapping m = CanvasMapping::For(*canvas->GetComponent<Canvas>(), surface);
    Box box = m.ToSurface(Rect{0, 0, 300, 90});
    for (const DrawCmd& c : runs) {
        // Wrapping may give several commands, so each is checked on its own: its right end from
        // the measured width, its lower end from the font size, with half a pixel of slack.
        EXPECT_LE(c.box.min.x + measure.Width(c.text, size, false), box.max.x + 0.5f);
        EXPECT_LE(c.box.min.y + size, box.max.y + 0.5f);
    }
}

TEST_F(UiDraw, TheEditedFieldShowsACaretAfterItsText) {
    GameObject* canvas = MakeCanvas();
    Image* box = Make("Name", canvas, {300, 300, 600, 90}, {0.9f, 0.9f, 0.9f, 1});
    auto* field = box->gameObject().AddComponent<InputField>();
    Text* shown = Make<Text>("Text", &box->gameObject(), {0, 0, 600, 90}, kBlue);
    shown->fontSize = 30;
    shown->alignment = TextAnchor::MiddleLeft;
    field->textComponent = shown;
    field->SetTextWithoutNotify("Finn");
    engine.Frame(1 / 60.f);
    auto quads = [&] {
        std::vector<DrawCmd> out;
        for (const DrawCmd& c : WithColor(Build(), kBlue)) {
            // The caret has the text's colour, so colour alone would also return the "Finn"
            // command. Keeping quads separates the two.
            if (c.kind == DrawCmd::Kind::Quad) {
                out.push_back(c);
            }
        }
        return out;
    };
    EXPECT_TRUE(quads().empty());

    // No frame is run before the next Build, so the caret has to appear as soon as the field is
    // active.
    field->ActivateInputField();
    auto caret = quads();
    ASSERT_EQ(caret.size(), 1u);
    CanvasMapping m = CanvasMapping::For(*canvas->GetComponent<Canvas>(), surface);
    Box text = m.ToSurface(Rect{300, 300, 600, 90});
    // The Text child fills the field, so both share one rectangle. Left-aligned text starts at its
    // left edge, and 30 units are 20 pixels, the size at which "Finn" is measured.
    EXPECT_NEAR(caret[0].box.min.x, text.min.x + measure.Width("Finn", 20, false), 1e-3);
    EXPECT_GT(caret[0].box.height(), 15);
}

TEST_F(UiDraw, WorldCanvasesFollowTheCamera) {
    GameObject* eye = GameObject::Create("Camera");
    // Marks the main camera by tag; the canvas below is not given a camera of its own.
    eye->SetTag("MainCamera");
    eye->AddComponent<Camera>();
    GameObject* bar = GameObject::Create("HealthBar");
    bar->transform().SetPosition({0, 0, 10});
    // Scales canvas units to world units: 200 by 40 becomes 2 by 0.4, which gives the 5 to 1 ratio
    // checked below.
    bar->transform().SetLocalScale({0.01f, 0.01f, 0.01f});
    auto* rt = bar->AddComponent<RectTransform>();
    rt->sizeDelta = {200, 40};
    bar->AddComponent<Canvas>()->renderMode = CanvasRenderMode::WorldSpace;
    Make("Fill", bar, {0, 0, 200, 40}, kRed);
    engine.Frame(1 / 60.f);

    auto red = WithColor(Build(), kRed);
    ASSERT_EQ(red.size(), 1u);
    // Two metres wide, ten in front: centred on the screen, wider than tall.
    Vector2 centre = (red[0].box.min + red[0].box.max) * 0.5f;
    EXPECT_NEAR(centre.x, 640, 1);
    EXPECT_NEAR(centre.y, 360, 1);
    EXPECT_NEAR(red[0].box.width() / red[0].box.height(), 5, 0.1);

    // Moved without running another frame, so the builder has to read the current transform. A
    // canvas behind the camera must give no command instead of a mirrored one.
    bar->transform().SetPosition({0, 0, -10});  // behind the camera
    EXPECT_TRUE(WithColor(Build(), kRed).empty());
}

TEST_F(UiDraw, MinimapMarkersSitOnTheMapAndAtItsRim) {
    GameObject* player = GameObject::Create("Player");
    auto* map = GameObject::Create("Minimap")->AddComponent<MapController>();
    map->SetPlayer(&player->transform());
    // World distance from the player to the map's edge, so a marker 50 away sits half way out and
    // one 5000 away is held at the rim.
    map->mapRadius = 100;
    auto marker = [](const char* name, Vector3 at, Color c) {
        GameObject* go = GameObject::Create(name);
        go->transform().SetPosition(at);
        auto* m = go->AddComponent<MapMarker>();
        m->markerColor = c;
        m->markerSize = 20;
        return m;
    };
    marker("Near", {50, 0, 0}, kRed);
    marker("Far", {0, 0, 5000}, kBlue);
    marker("Hidden", {10, 0, 10}, {0, 1, 0, 1})->hide();
    engine.Frame(1 / 60.f);

    Box box = FreeMinimapBox(surface);
    // The gap to the right edge is 40 reference units, 26.67 pixels here.
    EXPECT_NEAR(box.max.x, 1280 - 40 * 2.f / 3, 1e-3);
    DrawList list = Build();
    Vector2 centre = (box.min + box.max) * 0.5f;
    auto near = WithColor(list, kRed);
    auto far = WithColor(list, kBlue);
    ASSERT_EQ(near.size(), 1u);
    ASSERT_EQ(far.size(), 1u);
    EXPECT_TRUE(WithColor(list, {0, 1, 0, 1}).empty());
    // Half the map radius to the right; straight ahead (up) at the rim.
    EXPECT_GT(near[0].points[0].x, centre.x + box.width() * 0.15f);
    EXPECT_NEAR(near[0].points[0].y, centre.y, 1e-3);
    // Ahead, which is world +z, is up on the map and so has the smaller surface y. The next check
    // keeps the far marker inside the box.
    EXPECT_LT(far[0].points[0].y, centre.y - box.height() * 0.35f);
    EXPECT_GT(far[0].points[0].y, box.min.y);

    // The scene has no canvas, so with the map inactive the entire list must be empty.
    map->gameObject().SetActive(false);
    EXPECT_TRUE(Build().commands().empty());
}

// The land north of the player covers the map's upper part, cut at the rim;
// a patch beyond the map's edge leaves no trace.
TEST_F(UiDraw, MinimapPaintsItsAreasInsideTheDisc) {
    const Color kLand{0.9f, 0.8f, 0.5f, 1}, kAway{0.2f, 0.9f, 0.2f, 1};
    GameObject* player = GameObject::Create("Player");
    auto* map = GameObject::Create("Minimap")->AddComponent<MapController>();
    map->SetPlayer(&player->transform());
    map->mapRadius = 100;
    auto area = [](const char* name, Vector3 at, Vector2 size, Color c) {
        GameObject* go = GameObject::Create(name);
        go->transform().SetPosition(at);
        auto* a = go->AddComponent<MapArea>();
        a->size = size;
        a->color = c;
    };
    // The size's second number runs along z. The land spans x -200 to 200, wider than the map's
    // 100 unit radius, so the circle cuts it at the sides as well as ahead.
    area("Land", {0, 0, 150}, {400, 200}, kLand);  // z from 50 to 250
    area("Away", {0, 0, -400}, {20, 20}, kAway);
    engine.Frame(1 / 60.f);

    Box box = FreeMinimapBox(surface);
    Vector2 centre = (box.min + box.max) * 0.5f;
    const float radius = box.width() * 0.5f;
    DrawList list = Build();
    auto land = WithColor(list, kLand);
    ASSERT_EQ(land.size(), 1u);
    EXPECT_TRUE(WithColor(list, kAway).empty());
    // Starts at the box's top and grows with each larger y, ending at the land's near edge. That
    // edge is 50 of 100 units ahead, so half a radius above the centre.
    float lowest = box.min.y;
    for (Vector2 p : land[0].points) {
        EXPECT_LE(glm::length(p - centre), radius + 0.5f) << "inside the map's circle";
        lowest = std::max(lowest, p.y);
    }
    // Half the radius ahead is where the land begins: it stays above it.
    EXPECT_NEAR(lowest, centre.y - radius * 0.5f, radius * 0.06f);
    EXPECT_LT(land[0].points[0].y, centre.y - radius * 0.5f) << "the hub inside the land";
}

TEST(MinimapLayout, MarkersBeyondTheEdgeStayInsideTheRim) {
    struct Case {
        Vector2 mapPoint;
        Vector2 expected;
    };
    // The radius is 50 less a margin of 10, so 40 pixels. {0.5, 0} gives 100 + 20 = 120; {3, 4}
    // has length 5, is cut to {0.6, 0.8} and gives {124, 68}, with y flipped.
    const Case cases[] = {
        {{0, 0}, {100, 100}},  {{0.5f, 0}, {120, 100}}, {{0, 1}, {100, 60}},
        {{0, -3}, {100, 140}}, {{3, 4}, {124, 68}},
    };
    for (const Case& c : cases) {
        Vector2 p = MinimapMarkerPosition(c.mapPoint, {100, 100}, 50, 10);
        EXPECT_NEAR(p.x, c.expected.x, 1e-3) << c.mapPoint.x << "," << c.mapPoint.y;
        EXPECT_NEAR(p.y, c.expected.y, 1e-3) << c.mapPoint.x << "," << c.mapPoint.y;
    }
}

TEST_F(UiDraw, F1TogglesTheHelpListingEveryControl) {
    EXPECT_FALSE(HelpOverlay::visible());
    Input::TapKey(KeyCode::F1);
    engine.Frame(1 / 60.f);
    // Two polls in one frame must count as one tap; toggling twice would hide the help again.
    HelpOverlay::Poll();
    HelpOverlay::Poll();  // once a frame, however often asked
    EXPECT_TRUE(HelpOverlay::visible());

    auto rows = HelpOverlay::Rows();
    size_t headings = std::count_if(rows.begin(), rows.end(),
                                    [](const HelpOverlay::Row& r) { return r.control.empty(); });
    EXPECT_EQ(headings, 4u);
    // Rows without a control are headings; the others must match the control map in number, so a
    // control missing from the help fails here.
    EXPECT_EQ(rows.size() - headings, ControlMap().size());
    DrawList list;
    HelpOverlay::Build(surface, measure, list);
    size_t texts = std::count_if(list.commands().begin(), list.commands().end(),
                                 [](const DrawCmd& c) { return c.kind == DrawCmd::Kind::Text; });
    // Title and hint, then every heading and both columns of every row.
    EXPECT_EQ(texts, 2 + headings + 2 * (rows.size() - headings));
    for (const DrawCmd& c : list.commands()) {
        EXPECT_TRUE(Box({{0, 0}, surface}).Contains(c.box.min)) << c.text;
    }

    Input::TapKey(KeyCode::F1);
    engine.Frame(1 / 60.f);
    HelpOverlay::Poll();
    EXPECT_FALSE(HelpOverlay::visible());
}

TEST(IconSpritesTest, EveryIconIsRegisteredWithAShape) {
    IconSprites::RegisterAll();
    for (std::string_view name : IconSprites::Names()) {
        Ref<Sprite> s = Sprite::Find(name);
        ASSERT_TRUE(s) << name;
        auto w = static_cast<size_t>(s->rect.width), h = static_cast<size_t>(s->rect.height);
        ASSERT_EQ(s->pixels.size(), w * h * 4) << name;
        size_t opaque = 0, clear = 0;
        // Pixels are four bytes each with alpha last, so this visits the alpha bytes alone.
        for (size_t i = 3; i < s->pixels.size(); i += 4) {
            opaque += s->pixels[i] == 255;
            clear += s->pixels[i] == 0;
        }
        // Asks for more than a twentieth of the pixels to be fully opaque, for example over 204 in
        // a 64 by 64 picture.
        EXPECT_GT(opaque, w * h / 20) << name;
        if (name != "ui/round_rect") {
            EXPECT_GT(clear, w * h / 20) << name;  // a shape, not a filled square
        }
    }
    EXPECT_EQ(Sprite::Find("ui/round_rect")->border, Vector4(24, 24, 24, 24));
    int w = 0, h = 0;
    // An unknown name gives an empty picture, not a placeholder.
    EXPECT_TRUE(IconSprites::Draw("no_such_icon", w, h).empty());
}
