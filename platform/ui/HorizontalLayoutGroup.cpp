/*
 * Places a row of children in two passes over the same active rectangles: the first adds up the
 * width they need, the second writes their anchors and positions. Both passes must skip the same
 * children, or the alignment would be off.
 */
#include "ui/HorizontalLayoutGroup.h"

#include "ui/RectTransform.h"

namespace tf {

namespace {

// 0 left / bottom, 0.5 centre, 1 right / top.
Vector2 AlignmentOf(TextAnchor a) {
    const int i = static_cast<int>(a);
    // Counts on the anchors running row by row from the top left: value 5 gives x = 1 and y = 0.5.
    const float x = static_cast<float>(i % 3) * 0.5f;
    const float y = 1 - static_cast<float>(i / 3) * 0.5f;
    return {x, y};
}

}  // namespace

void HorizontalLayoutGroup::Layout() {
    auto* own = GetComponent<RectTransform>();
    if (!own) {
        return;
    }
    Transform& t = transform();
    float needed = paddingLeft + paddingRight;
    int shown = 0;
    for (int i = 0; i < t.childCount(); ++i) {
        GameObject& child = t.GetChild(i)->gameObject();
        auto* r = child.GetComponent<RectTransform>();
        if (!r || !child.activeSelf()) {
            continue;
        }
        needed += r->sizeDelta.x + (shown > 0 ? spacing : 0);
        ++shown;
    }
    if (fitContent) {
        // Cancels the part of the width that comes from the anchors: at width 300 with sizeDelta
        // -20 and 500 needed, sizeDelta becomes 180 and the width 320 + 180 = 500.
        own->sizeDelta.x = needed - own->size().x + own->sizeDelta.x;
    }
    const Vector2 align = AlignmentOf(childAlignment);
    // Read after the fit, which may have changed the width; a fitted row has no slack left to
    // align.
    const Vector2 size = own->size();
    float x = paddingLeft + (size.x - needed) * align.x;
    for (int i = 0; i < t.childCount(); ++i) {
        GameObject& child = t.GetChild(i)->gameObject();
        auto* r = child.GetComponent<RectTransform>();
        if (!r || !child.activeSelf()) {
            continue;
        }
        const float w = r->sizeDelta.x;
        const float h = r->sizeDelta.y;
        r->anchorMin = r->anchorMax = Vector2(0, align.y);
        // x runs from the row's left edge, so the pivot's share of the width is added. At the top
        // (align.y 1) a child 40 high with pivot 0.5 sits at -20, its upper edge on the row's.
        r->anchoredPosition = Vector2(x + r->pivot.x * w, (r->pivot.y - align.y) * h);
        x += w + spacing;
    }
}

void HorizontalLayoutGroup::Reflect(TypeBuilder<HorizontalLayoutGroup>& t) {
    TF_FIELD(t, spacing);
    TF_FIELD(t, paddingLeft);
    TF_FIELD(t, paddingRight);
    TF_FIELD(t, childAlignment);
    TF_FIELD(t, fitContent);
    t.Op("Layout", &HorizontalLayoutGroup::Layout);
}

TF_REGISTER(HorizontalLayoutGroup)

}  // namespace tf
