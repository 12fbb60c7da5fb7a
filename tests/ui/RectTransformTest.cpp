/*
 * Checks the arithmetic that turns anchors, pivot, position, size and scale into rectangles on the
 * canvas, with y growing upward from the bottom left. The tests build small trees, set those
 * fields and compare the resulting world rectangle with numbers worked out by hand. A root canvas
 * takes its size from the screen and its scaler, so that test changes the global screen size
 * through a guard which restores it. An element's result depends on its parent's rectangle, which
 * is why parents are laid out first.
 */
#include "UiFixture.h"
#include "ui/CanvasScaler.h"

using namespace tf;
using namespace tf::test;

namespace {

// Screen sizes are process-wide: put them back after each test.
class ScreenSize {
public:
    // The members copy the current size before the body overwrites it.
    ScreenSize(int w, int h) : w_(Screen::width), h_(Screen::height) {
        Screen::width = w;
        Screen::height = h;
    }
    ~ScreenSize() {
        Screen::width = w_;
        Screen::height = h_;
    }

private:
    int w_, h_;
};

// Compares field by field with a float tolerance, as scaled and anchored values need not come out
// exact.
void ExpectRect(Rect got, Rect want) {
    EXPECT_FLOAT_EQ(got.x, want.x);
    EXPECT_FLOAT_EQ(got.y, want.y);
    EXPECT_FLOAT_EQ(got.width, want.width);
    EXPECT_FLOAT_EQ(got.height, want.height);
}

}  // namespace

using RectLayout = UiFixture;

TEST_F(RectLayout, AnchorsPivotPositionAndSizePlaceTheRectInItsParent) {
    struct Case {
        const char* what;
        Vector2 anchorMin, anchorMax, pivot, position, sizeDelta;
        Rect world;
    };
    // The parent covers (100, 50) to (500, 250) of the canvas.
    const Case cases[] = {
        {"centred", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {100, 50}, {250, 125, 100, 50}},
        {"stretched", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0}, {100, 50, 400, 200}},
        {"stretched, inset", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-20, -10}, {110, 55, 380, 190}},
        {"top right corner", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {50, 20}, {440, 220, 50, 20}},
        {"wide band", {0, .5f}, {1, .5f}, {.5f, 0}, {0, 30}, {-100, 40}, {150, 180, 300, 40}},
        {"bottom left", {0, 0}, {0, 0}, {0, 0}, {5, 5}, {10, 10}, {105, 55, 10, 10}},
    };
    GameObject* canvas = MakeCanvas("Canvas");
    GameObject* panel = MakeImage("Panel", canvas, 100, 50, 400, 200);
    // For "wide band" the anchors span x 100 to 500 at y = 150. The width is 400 - 100 = 300,
    // centred on 300, so x is 150; the pivot sits on the bottom edge, so y is 150 + 30 = 180.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject* go = GameObject::Create(c.what, &panel->transform());
        auto* r = go->AddComponent<RectTransform>();
        r->anchorMin = c.anchorMin;
        r->anchorMax = c.anchorMax;
        r->pivot = c.pivot;
        r->anchoredPosition = c.position;
        r->sizeDelta = c.sizeDelta;
        ExpectRect(r->worldRect(), c.world);
        // The local rectangle has its origin at the pivot.
        ExpectRect(r->rect(), {-c.pivot.x * c.world.width, -c.pivot.y * c.world.height,
                               c.world.width, c.world.height});
    }
}

TEST_F(RectLayout, ScaleActsAboutThePivotAndCarriesToChildren) {
    GameObject* canvas = MakeCanvas("Canvas");
    GameObject* box = GameObject::Create("Box", &canvas->transform());
    auto* r = box->AddComponent<RectTransform>();
    r->anchorMin = r->anchorMax = {0, 0};
    r->anchoredPosition = {100, 100};
    r->sizeDelta = {50, 50};
    box->transform().SetLocalScale({2, 2, 1});
    // The 50-unit box doubles to 100 about its centre at (100, 100), so it runs from 50 to 150.
    // Scaling about the corner would leave it starting at 75.
    ExpectRect(r->worldRect(), {50, 50, 100, 100});

    GameObject* fill = GameObject::Create("Fill", &box->transform());
    auto* f = fill->AddComponent<RectTransform>();
    f->anchorMin = {0, 0};
    f->anchorMax = {1, 1};
    f->sizeDelta = {-10, -10};  // 5 local units in from each edge, 10 on the canvas
    ExpectRect(f->worldRect(), {60, 60, 80, 80});

    // The local origin is the pivot, at (100, 100) on the canvas. The parent's scale doubles the
    // offset (3, -4) to (6, -8), giving (106, 92).
    Vector2 p = f->TransformPoint({3, -4});
    EXPECT_EQ(p, Vector2(106, 92));
    EXPECT_EQ(f->InverseTransformPoint(p), Vector2(3, -4));
    auto corners = f->GetWorldCorners();
    // Corner 0 is the bottom left and corner 2 the top right.
    EXPECT_EQ(corners[0], Vector2(60, 60));
    EXPECT_EQ(corners[2], Vector2(140, 140));
}

TEST_F(RectLayout, OffsetsAndSizeSettersKeepTheAnchors) {
    GameObject* canvas = MakeCanvas("Canvas");
    GameObject* panel = MakeImage("Panel", canvas, 0, 0, 400, 200);
    GameObject* go = GameObject::Create("Inner", &panel->transform());
    auto* r = go->AddComponent<RectTransform>();
    r->anchorMin = {0, 0};
    r->anchorMax = {1, 1};
    r->sizeDelta = {0, 0};
    r->SetOffsetMin({10, 20});
    r->SetOffsetMax({-30, -40});
    // The offsets are measured from the anchored corners: x runs from 10 to 400 - 30 = 370 and y
    // from 20 to 200 - 40 = 160.
    ExpectRect(r->worldRect(), {10, 20, 360, 140});
    // The anchors stay 400 apart, so a width of 100 has to come from a negative size delta, here
    // -300.
    r->SetSizeWithCurrentAnchors(RectAxis::Horizontal, 100);
    EXPECT_FLOAT_EQ(r->worldRect().width, 100);
    EXPECT_EQ(r->anchorMax, Vector2(1, 1));
}

TEST_F(RectLayout, RootCanvasCoversTheScreenInReferenceUnits) {
    struct Case {
        int w, h;
        float match;
        float scale;
        Vector2 size;
    };
    // A match of 0 scales by width and 1 by height. At 960x1080, matching the width gives 960 /
    // 1920 = 0.5 and a canvas 1080 / 0.5 = 2160 units high; matching the height gives a scale of
    // 1.
    const Case cases[] = {
        {1920, 1080, 0, 1, {1920, 1080}},
        {3840, 2160, 0, 2, {1920, 1080}},
        {960, 1080, 0, 0.5f, {1920, 2160}},
        {960, 1080, 1, 1, {960, 1080}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        // This has to come before the canvas is read, and it puts the old size back at the end of
        // each pass.
        ScreenSize screen(c.w, c.h);
        GameObject* go = MakeCanvas("Canvas");
        go->AddComponent<CanvasScaler>()->matchWidthOrHeight = c.match;
        auto* canvas = go->GetComponent<Canvas>();
        EXPECT_FLOAT_EQ(canvas->scaleFactor(), c.scale);
        ExpectRect(go->GetComponent<RectTransform>()->worldRect(), {0, 0, c.size.x, c.size.y});
        // The far corner of the screen in pixels, divided by the scale, must land on the far
        // corner of the canvas.
        EXPECT_EQ(canvas->ScreenToCanvas(Vector2(c.w, c.h)), c.size);
        DestroyImmediate(go);
    }
}

TEST_F(RectLayout, AnElementWithoutACanvasIsLaidOutInTheReferenceScreen) {
    GameObject* go = GameObject::Create("Loose");
    auto* r = go->AddComponent<RectTransform>();
    r->anchorMin = {0, 0};
    r->anchorMax = {1, 1};
    r->sizeDelta = {0, 0};
    // With no canvas above it, a fully stretched element fills 1920x1080.
    ExpectRect(r->worldRect(), {0, 0, 1920, 1080});
    EXPECT_EQ(r->canvas(), nullptr);
}
