/*
 * Lays out a row of three children under several alignments and compares their edges with
 * positions worked out by hand. Each case builds its own engine, canvas and row, calls Layout
 * directly without running a frame, and measures in world space relative to the row's left edge.
 * The cases also cover a hidden child and a row that shrinks to fit its content.
 */
#include <gtest/gtest.h>

#include "core/Core.h"
#include "ui/Canvas.h"
#include "ui/HorizontalLayoutGroup.h"
#include "ui/RectTransform.h"

using namespace tf;

namespace {

// Three children of widths 100, 200 and 100 in a row 1000 wide.
TEST(HorizontalLayoutGroup, LinesUpActiveChildrenLeftToRight) {
    struct Case {
        TextAnchor alignment;
        bool fit;
        bool hideMiddle;
        std::vector<float> lefts;  // each shown child's left edge, from the row's left
        float rowWidth;
    };
    // Padding, widths and gaps come to 10 + 100 + 20 + 200 + 20 + 100 + 10 = 460, leaving 540
    // spare in a row of 1000. Centring shifts the children by 270, so the first starts at 280;
    // right alignment shifts them by 540, to 550. With the middle child hidden its width and gap
    // both drop out, and the last starts at 10 + 100 + 20 = 130.
    const Case cases[] = {
        {TextAnchor::MiddleLeft, false, false, {10, 130, 350}, 1000},
        {TextAnchor::MiddleCenter, false, false, {280, 400, 620}, 1000},
        {TextAnchor::MiddleRight, false, false, {550, 670, 890}, 1000},
        {TextAnchor::MiddleLeft, false, true, {10, 130}, 1000},
        {TextAnchor::MiddleLeft, true, false, {10, 130, 350}, 460},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.alignment));
        Engine engine;
        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        canvas->AddComponent<RectTransform>()->sizeDelta = {1920, 1080};
        GameObject* row = GameObject::Create("Row", &canvas->transform());
        auto* rowRect = row->AddComponent<RectTransform>();
        rowRect->sizeDelta = {1000, 200};
        auto* layout = row->AddComponent<HorizontalLayoutGroup>();
        layout->spacing = 20;
        layout->paddingLeft = 10;
        layout->paddingRight = 10;
        layout->childAlignment = c.alignment;
        layout->fitContent = c.fit;
        std::vector<RectTransform*> children;
        for (float w : {100.f, 200.f, 100.f}) {
            auto* r = GameObject::Create("Child", &row->transform())->AddComponent<RectTransform>();
            r->sizeDelta = {w, 80};
            children.push_back(r);
        }
        children[1]->gameObject().SetActive(!c.hideMiddle);
        if (c.hideMiddle) {
            children.erase(children.begin() + 1);
        }
        layout->Layout();
        EXPECT_FLOAT_EQ(rowRect->size().x, c.rowWidth);
        // Read after Layout, because fitting the content changes the row's width and may move its
        // left edge.
        const float rowLeft = rowRect->worldRect().x;
        ASSERT_EQ(children.size(), c.lefts.size());
        for (size_t i = 0; i < children.size(); ++i) {
            const Rect r = children[i]->worldRect();
            EXPECT_NEAR(r.x - rowLeft, c.lefts[i], 0.01f) << i;
            // Centred on the row's height.
            EXPECT_NEAR(r.y + r.height / 2, rowRect->worldRect().y + 100, 0.01f) << i;
        }
    }
}

}  // namespace
