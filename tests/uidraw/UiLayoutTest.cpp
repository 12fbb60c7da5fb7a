/*
 * Checks the plain geometry behind UI drawing: mapping canvas rectangles to a surface, cutting
 * images into filled, sliced or tiled parts, and placing text. The tests need no engine or scene;
 * they pass in boxes and numbers and compare what comes back. Surface boxes have y running down,
 * while canvas rectangles and the fill origins count from the bottom, so a bottom part has the
 * larger y. The layout tests chain two steps: ParseRichText splits a string into styled runs, and
 * LayoutText places those as pieces.
 */
#include <gtest/gtest.h>

#include "uidraw/TextLayout.h"
#include "uidraw/UiLayout.h"

using namespace tf;

namespace {

// Twice the area of a fan's outline (shoelace), in the box's units.
float FanArea(const std::vector<Vector2>& fan) {
    float sum = 0;
    // Sums the triangles between the first point and each following pair. Writing i + 1 < size
    // keeps the unsigned arithmetic from wrapping on an empty fan, which gives 0.
    for (size_t i = 1; i + 1 < fan.size(); ++i) {
        Vector2 a = fan[i] - fan[0], b = fan[i + 1] - fan[0];
        sum += a.x * b.y - a.y * b.x;
    }
    // Halving the sum gives the area itself, 10000 for a full 100 by 100 box. The absolute value
    // makes the turning direction irrelevant.
    return std::abs(sum) * 0.5f;
}

}  // namespace

TEST(CanvasMappingTest, FlipsYAndScalesToTheSurface) {
    // A 1280x720 surface scales the 1920x1080 reference by 2/3.
    CanvasMapping m = CanvasMapping::Reference({1280, 720});
    EXPECT_FLOAT_EQ(m.scale, 2.f / 3.f);
    Box b = m.ToSurface(Rect{300, 150, 600, 300});
    EXPECT_NEAR(b.min.x, 200, 1e-3);
    EXPECT_NEAR(b.max.x, 600, 1e-3);
    // Canvas y 150..450 (up) is surface y 420..620 from the top.
    EXPECT_NEAR(b.min.y, 720 - 300, 1e-3);
    EXPECT_NEAR(b.max.y, 720 - 100, 1e-3);
    // The box's min is its top-left corner, so it maps back to the canvas rectangle's top edge, y
    // 450, and not to its y of 150.
    Vector2 back = m.ToCanvas(b.min);
    EXPECT_NEAR(back.x, 300, 1e-3);
    EXPECT_NEAR(back.y, 450, 1e-3);
}

TEST(FillTest, LinearFillsShowTheFilledPartFromTheOrigin) {
    const Box box{{100, 100}, {300, 200}};
    struct Case {
        FillMethod method;
        int origin;
        Box expected;
        Vector2 uv0, uv1;
    };
    // A quarter of the 200 by 100 box is 50 pixels across or 25 down. The uv range shrinks along
    // with the box, so the picture is cropped and not squeezed: the right quarter shows u 0.75 to
    // 1.
    const Case cases[] = {
        {FillMethod::Horizontal, 0, {{100, 100}, {150, 200}}, {0, 0}, {0.25f, 1}},
        {FillMethod::Horizontal, 1, {{250, 100}, {300, 200}}, {0.75f, 0}, {1, 1}},
        // Vertical from the bottom keeps the box's lower (larger y) part.
        {FillMethod::Vertical, 0, {{100, 175}, {300, 200}}, {0, 0.75f}, {1, 1}},
        {FillMethod::Vertical, 1, {{100, 100}, {300, 125}}, {0, 0}, {1, 0.25f}},
    };
    for (const Case& c : cases) {
        FilledBox f = LinearFill(box, c.method, c.origin, 0.25f);
        EXPECT_EQ(f.box, c.expected) << static_cast<int>(c.method) << " origin " << c.origin;
        EXPECT_EQ(f.uv0, c.uv0);
        EXPECT_EQ(f.uv1, c.uv1);
    }
    // An amount below zero counts as nothing filled, so the box is empty and not turned inside
    // out.
    EXPECT_TRUE(LinearFill(box, FillMethod::Horizontal, 0, -3).box.empty());
}

TEST(FillTest, RadialFillCoversTheFilledShareOfTheBox) {
    const Box box{{0, 0}, {100, 100}};
    struct Case {
        FillMethod method;
        int origin;
        bool clockwise;
        float amount;
    };
    const Case cases[] = {
        {FillMethod::Radial360, 0, true, 0.3f},  {FillMethod::Radial360, 2, false, 0.7f},
        {FillMethod::Radial360, 1, true, 1.f},   {FillMethod::Radial180, 0, true, 0.4f},
        {FillMethod::Radial180, 3, false, 0.9f}, {FillMethod::Radial90, 0, true, 0.5f},
        {FillMethod::Radial90, 2, false, 0.25f},
    };
    for (const Case& c : cases) {
        auto fan = RadialFill(box, c.method, c.origin, c.clockwise, c.amount);
        // A visible sweep needs at least three points, the fewest that make a triangle.
        ASSERT_GE(fan.size(), 3u);
        // Corners are on the rim, so the area is exact up to rounding only
        // for the half-way sweeps; every sweep lies within the box.
        for (Vector2 p : fan) {
            EXPECT_GE(p.x, -1e-3);
            EXPECT_LE(p.x, 100 + 1e-3);
            EXPECT_GE(p.y, -1e-3);
            EXPECT_LE(p.y, 100 + 1e-3);
        }
        if (c.amount == 1.f || c.amount == 0.5f) {
            EXPECT_NEAR(FanArea(fan), 10000 * c.amount, 1) << static_cast<int>(c.method);
        }
    }
    // Zero gives no points at all, so a caller has no flat fan to draw.
    EXPECT_TRUE(RadialFill(box, FillMethod::Radial360, 0, true, 0).empty());
}

TEST(FillTest, RadialFillStartsAtItsOriginAndTurnsItsWay) {
    const Box box{{0, 0}, {100, 100}};
    // A quarter from the bottom, clockwise: the bottom-left quarter of the
    // box (surface y runs down, so the bottom is y = 100).
    auto fan = RadialFill(box, FillMethod::Radial360, 0, true, 0.25f);
    // A quarter is 50 by 50. The area together with the bounds below pins the fan to that one
    // square, which neither check would do alone.
    EXPECT_NEAR(FanArea(fan), 2500, 1);
    for (Vector2 p : fan) {
        EXPECT_LE(p.x, 50 + 1e-3);
        EXPECT_GE(p.y, 50 - 1e-3);
    }
    // Anticlockwise from the bottom: the bottom-right quarter.
    for (Vector2 p : RadialFill(box, FillMethod::Radial360, 0, false, 0.25f)) {
        EXPECT_GE(p.x, 50 - 1e-3);
        EXPECT_GE(p.y, 50 - 1e-3);
    }
}

TEST(SlicedTest, CornersKeepTheirSizeAndShrinkInSmallBoxes) {
    // The arguments are the box, the picture's size, its borders, the border scale and whether the
    // centre is drawn.
    auto parts = SlicedParts({{0, 0}, {200, 100}}, {64, 64}, {24, 24, 24, 24}, 1, true);
    ASSERT_EQ(parts.size(), 9u);
    EXPECT_EQ(parts[0].box, (Box{{0, 0}, {24, 24}}));
    // Parts run row by row from the top left, so 4 is the centre and 8 the bottom-right corner,
    // which starts at 200 - 24 = 176 and 100 - 24 = 76.
    EXPECT_EQ(parts[8].box, (Box{{176, 76}, {200, 100}}));
    EXPECT_FLOAT_EQ(parts[4].uv0.x, 24.f / 64);
    EXPECT_FLOAT_EQ(parts[4].uv1.x, 40.f / 64);
    EXPECT_EQ(SlicedParts({{0, 0}, {200, 100}}, {64, 64}, {24, 24, 24, 24}, 1, false).size(), 8u);
    // Twice the border scale would not fit 30 pixels: the corners meet.
    auto small = SlicedParts({{0, 0}, {30, 30}}, {64, 64}, {24, 24, 24, 24}, 2, true);
    ASSERT_FALSE(small.empty());
    // Each border would be 24 * 2 = 48 pixels, 96 for both, so they are reduced to half of the 30
    // available.
    EXPECT_FLOAT_EQ(small.front().box.max.x, 15);
}

TEST(TiledTest, TilesRepeatFromTheTopLeftAndAreCutAtTheEdges) {
    auto tiles = TiledParts({{0, 0}, {100, 50}}, {40, 40});
    ASSERT_EQ(tiles.size(), 6u);  // 3 across, 2 down
    EXPECT_EQ(tiles[0].box, (Box{{0, 0}, {40, 40}}));
    // The last tile is cut to 20 by 10 pixels, so its uv ends at 20/40 and 10/40.
    EXPECT_EQ(tiles[5].box, (Box{{80, 40}, {100, 50}}));
    EXPECT_FLOAT_EQ(tiles[5].uv1.x, 0.5f);
    EXPECT_FLOAT_EQ(tiles[5].uv1.y, 0.25f);
    // A tile without a size cannot be repeated, so a single part is returned.
    EXPECT_EQ(TiledParts({{0, 0}, {100, 50}}, {0, 0}).size(), 1u);
    // Tiles of 2 pixels would need 2000 * 2000 = 4 million parts; the count is capped instead.
    EXPECT_LE(TiledParts({{0, 0}, {4000, 4000}}, {2, 2}).size(), 4096u);
}

TEST(RichTextTest, TagsSplitRunsAndUnknownTagsStayText) {
    TextRun base{"", false, Color::white(), 20};
    auto runs = ParseRichText("a <b>bold</b> <color=#ff000080>red</color><size=40>big</size> <x>",
                              true, base);
    ASSERT_EQ(runs.size(), 6u);
    EXPECT_EQ(runs[0].text, "a ");
    EXPECT_TRUE(runs[1].bold);
    EXPECT_EQ(runs[1].text, "bold");
    EXPECT_EQ(runs[2].text, " ");
    EXPECT_EQ(runs[3].text, "red");
    EXPECT_NEAR(runs[3].color.r, 1, 1e-6);
    EXPECT_NEAR(runs[3].color.g, 0, 1e-6);
    // The last two hex digits are the alpha: 80 is 128 of 255.
    EXPECT_NEAR(runs[3].color.a, 128.f / 255, 1e-6);
    EXPECT_EQ(runs[4].text, "big");
    EXPECT_EQ(runs[4].size, 40);
    // The unknown tag does not start a new run; it stays in one piece with the space before it.
    EXPECT_EQ(runs[5].text, " <x>");
    // With rich text off even known tags are kept as written.
    EXPECT_EQ(ParseRichText("<b>x</b> <x>", false, base)[0].text, "<b>x</b> <x>");
    auto named = ParseRichText("<color=orange>o</color> <q>", true, base);
    EXPECT_NEAR(named[0].color.g, 0.647f, 1e-3);
    EXPECT_EQ(named.back().text, " <q>");
}

TEST(TextLayoutTest, WrapsAtSpacesAndAligns) {
    FixedAdvanceMeasure measure(0.5f);  // 10 px a character at 20 px
    TextRun base{"", false, Color::white(), 20};
    TextBoxOptions o;
    o.alignment = TextAnchor::UpperLeft;
    // "aaaa bbbb" is 90 px: wraps in 60, not in 100.
    auto runs = ParseRichText("aaaa bbbb", true, base);
    auto wrapped = LayoutText(runs, {{0, 0}, {60, 100}}, o, measure);
    ASSERT_EQ(wrapped.pieces.size(), 2u);
    // The space at which the line breaks belongs to neither piece, so it adds no width when a line
    // is aligned.
    EXPECT_EQ(wrapped.pieces[0].run.text, "aaaa");
    EXPECT_EQ(wrapped.pieces[1].run.text, "bbbb");
    EXPECT_FLOAT_EQ(wrapped.pieces[1].topLeft.y, 20);
    EXPECT_EQ(LayoutText(runs, {{0, 0}, {100, 100}}, o, measure).pieces.size(), 1u);

    o.alignment = TextAnchor::LowerRight;
    auto right = LayoutText(runs, {{0, 0}, {60, 100}}, o, measure);
    EXPECT_FLOAT_EQ(right.pieces[1].topLeft.x, 20);  // 40 px wide, right edge at 60
    EXPECT_FLOAT_EQ(right.pieces[1].topLeft.y, 80);  // last line ends at the bottom
    // The caret stands after the last character: the line starts at 20 and is 40 wide.
    EXPECT_FLOAT_EQ(right.caret.x, 60);

    o.alignment = TextAnchor::MiddleCenter;
    o.wrap = false;
    auto centred = LayoutText(runs, {{0, 0}, {60, 100}}, o, measure);
    ASSERT_EQ(centred.pieces.size(), 1u);
    // A 90 pixel line in a 60 pixel box starts at (60 - 90) / 2 = -15.
    EXPECT_FLOAT_EQ(centred.pieces[0].topLeft.x, -15);  // overflows both sides evenly
    EXPECT_FLOAT_EQ(centred.pieces[0].topLeft.y, 40);
}

TEST(TextLayoutTest, TruncatesLinesBelowTheBoxAndKeepsNewlines) {
    FixedAdvanceMeasure measure(0.5f);
    TextRun base{"", false, Color::white(), 20};
    TextBoxOptions o;
    auto runs = ParseRichText("one\ntwo\nthree", true, base);
    // Two lines of 20 end at 40; a third would end at 60, past the box's 45, and is dropped.
    EXPECT_EQ(LayoutText(runs, {{0, 0}, {200, 45}}, o, measure).pieces.size(), 2u);
    o.truncate = false;
    auto all = LayoutText(runs, {{0, 0}, {200, 45}}, o, measure);
    ASSERT_EQ(all.pieces.size(), 3u);
    EXPECT_EQ(all.pieces[2].run.text, "three");
    // Sizes scale to the surface.
    o.scale = 0.5f;
    // The scale applies to font size and line step, 20 to 10 for both, while the box is already in
    // surface pixels.
    auto half = LayoutText(runs, {{0, 0}, {200, 45}}, o, measure);
    EXPECT_FLOAT_EQ(half.pieces[0].run.size, 10);
    EXPECT_FLOAT_EQ(half.pieces[1].topLeft.y, 10);
}
