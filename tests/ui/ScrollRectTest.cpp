/*
 * Checks how a scroll view turns normalized positions, drags and velocity into movement of its
 * content. The tests act on the scroll component and then read the content's left edge on the
 * canvas, which starts at 100 and moves left as the position grows. Positions and drags take
 * effect at once, while gliding and springing back need frames to run. The movement type decides
 * whether content may pass the ends and whether it returns.
 */
#include "UiFixture.h"
#include "ui/RectMask2D.h"
#include "ui/ScrollRect.h"

using namespace tf;
using namespace tf::test;

namespace {

// A 400×300 view at (100, 100) over a 1200×300 strip of content: 800 units
// hidden horizontally, nothing to scroll vertically.
class ScrollView : public UiFixture {
protected:
    ScrollView() {
        GameObject* canvas = MakeCanvas("Canvas");
        GameObject* view = MakeImage("View", canvas, 100, 100, 400, 300);
        view->AddComponent<RectMask2D>();
        scroll = view->AddComponent<ScrollRect>();
        GameObject* strip = GameObject::Create("Content", &view->transform());
        content = Place(strip, 0, 0, 1200, 300);
        scroll->content = content;
        scroll->vertical = false;
    }
    float ContentLeft() const { return content->worldRect().x; }

    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
};

}  // namespace

TEST_F(ScrollView, NormalizedPositionMovesTheContentAndClamps) {
    struct Case {
        float set, read, left;
    };
    // The left edge is 100 - position * 800, so 0.5 gives -300 and 1 gives -700; values outside 0
    // to 1 stop at the ends.
    const Case cases[] = {
        {0, 0, 100}, {0.5f, 0.5f, -300}, {1, 1, -700}, {1.7f, 1, -700}, {-0.2f, 0, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.set);
        scroll->SetHorizontalNormalizedPosition(c.set);
        EXPECT_FLOAT_EQ(scroll->horizontalNormalizedPosition(), c.read);
        EXPECT_FLOAT_EQ(ContentLeft(), c.left);
    }
}

TEST_F(ScrollView, AnAxisWithNothingHiddenDoesNotMove) {
    // The y value of 1 has no effect, as the content is exactly as high as the view.
    scroll->SetNormalizedPosition({0.25f, 1});
    EXPECT_FLOAT_EQ(content->worldRect().y, 100);
    EXPECT_EQ(scroll->verticalNormalizedPosition(), 0.f);
    EXPECT_FLOAT_EQ(scroll->horizontalNormalizedPosition(), 0.25f);
}

TEST_F(ScrollView, UnrestrictedMovementTakesPositionsPastTheEnds) {
    scroll->movementType = MovementType::Unrestricted;
    scroll->SetHorizontalNormalizedPosition(1.5f);
    EXPECT_FLOAT_EQ(ContentLeft(), -1100);
    EXPECT_FLOAT_EQ(scroll->horizontalNormalizedPosition(), 1.5f);
}

TEST_F(ScrollView, ContentUnderAScaledParentMovesByCanvasUnits) {
    scroll->transform().SetLocalScale({2, 2, 1});
    // The view is now 800 wide about its pivot (bottom left); the content 2400.
    scroll->SetHorizontalNormalizedPosition(0.5f);
    EXPECT_FLOAT_EQ(ContentLeft(), 100 - 0.5f * 1600);
    // Half of the 1600 hidden canvas units is 800, which is 400 in the parent's own units because
    // of its scale of 2.
    EXPECT_FLOAT_EQ(content->anchoredPosition.x, -400);
}

TEST_F(ScrollView, AFlickGlidesAndComesToRest) {
    scroll->movementType = MovementType::Clamped;
    scroll->SetHorizontalNormalizedPosition(0.5f);
    scroll->velocity = {-600, 0};
    engine.Frame(kDt);
    float afterOne = ContentLeft();
    EXPECT_LT(afterOne, -300);
    // At full speed one frame would cover 10 units, so slowing down must already count in the
    // first frame.
    EXPECT_GT(afterOne, -300 - 600 * kDt);
    // The limit of 600 frames, ten seconds, makes a glide that never stops fail the test instead
    // of hanging it.
    for (int i = 0; i < 600 && scroll->velocity.x != 0; ++i) {
        engine.Frame(kDt);
    }
    EXPECT_EQ(scroll->velocity.x, 0);
    EXPECT_GE(ContentLeft(), -700);  // clamped at the right end at most
}

TEST_F(ScrollView, ElasticContentSpringsBackAfterADrag) {
    scroll->BeginDrag();
    scroll->Drag({150, 0});  // past the left end
    engine.Frame(kDt);
    // A frame has run with the drag still held, and the spring must not pull yet: 100 + 150 = 250.
    EXPECT_FLOAT_EQ(ContentLeft(), 250);
    scroll->EndDrag();
    for (int i = 0; i < 120; ++i) {
        engine.Frame(kDt);
    }
    // Two seconds of frames bring the content near its end; a spring closes in gradually, hence
    // the tolerance.
    EXPECT_NEAR(ContentLeft(), 100, 1);
}

TEST_F(ScrollView, ClampedDragsStopAtTheEnds) {
    scroll->movementType = MovementType::Clamped;
    scroll->BeginDrag();
    scroll->Drag({-5000, 40});
    // Checked without a frame, so the drag itself has to clamp.
    EXPECT_FLOAT_EQ(ContentLeft(), -700);
    EXPECT_FLOAT_EQ(content->worldRect().y, 100);  // the vertical axis is off
}
