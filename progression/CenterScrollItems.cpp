/*
 * Turns the distance between an item and the visible window into a scroll position and eases the
 * list towards it. Awake finds the scroll parts, CenterOnItem computes the goal and raises
 * ChangePosition, and Update moves a step per frame until the goal is reached and the flag drops.
 * A new call during a glide simply replaces the goal.
 */
#include "progression/CenterScrollItems.h"

#include <algorithm>

#include "ui/Mask.h"
#include "ui/RectMask2D.h"

namespace tf {

namespace {
constexpr float kGlideRate = 2.5f;
}

void CenterScrollItems::Awake() {
    ins = this;
    mScrollRect = GetComponent<ScrollRect>();
    mScrollTransform = GetComponent<RectTransform>();
    if (mScrollRect) {
        mContent = mScrollRect->content;
    }
    // A window that is already assigned wins; otherwise a Mask is looked for first, then a
    // RectMask2D.
    if (!maskTransform) {
        Behaviour* mask = GetComponentInChildren<Mask>(true);
        if (!mask) {
            mask = GetComponentInChildren<RectMask2D>(true);
        }
        if (mask) {
            maskTransform = mask->GetComponent<RectTransform>();
        }
    }
}

// The rectangle's centre as a point of the scroll view's own space.
Vector2 CenterScrollItems::CentreInView(RectTransform& rect) const {
    // Local points are measured from the pivot: a 200 by 100 rectangle with pivot (0, 0) has its
    // centre at (100, 50).
    const Vector2 centre = (Vector2(0.5f, 0.5f) - rect.pivot) * rect.size();
    return mScrollTransform->InverseTransformPoint(rect.TransformPoint(centre));
}

void CenterScrollItems::CenterOnItem(RectTransform* target) {
    if (!target || !maskTransform || !mScrollRect || !mScrollTransform || !mContent) {
        return;
    }
    Vector2 d = CentreInView(*maskTransform) - CentreInView(*target);
    if (!mScrollRect->horizontal) {
        d.x = 0;
    }
    if (!mScrollRect->vertical) {
        d.y = 0;
    }
    const Vector2 view = mScrollTransform->size();
    const Vector2 content = mContent->size();
    const Vector2 now = mScrollRect->normalizedPosition();
    Vector2 goal = now;
    // The normalised range 0 to 1 spans the content's overflow. With content 1000 and view 400
    // wide, an item 150 right of the middle gives d.x = -150 and raises the goal by 0.25. Equal
    // sizes leave nothing to scroll and would divide by zero.
    if (content.x != view.x) {
        goal.x -= d.x / (content.x - view.x);
    }
    if (content.y != view.y) {
        goal.y -= d.y / (content.y - view.y);
    }
    // Items near the ends cannot reach the middle without showing space past the content, so the
    // goal stops at the edge.
    if (mScrollRect->movementType != MovementType::Unrestricted) {
        goal.x = std::clamp(goal.x, 0.f, 1.f);
        goal.y = std::clamp(goal.y, 0.f, 1.f);
    }
    newNormalizedPosition = goal;
    ChangePosition = true;
}

void CenterScrollItems::Update() {
    if (!ChangePosition || !mScrollRect) {
        return;
    }
    // The share is capped at 1 so that a long frame cannot overshoot the goal.
    const float t = std::clamp(Time::deltaTime * kGlideRate, 0.f, 1.f);
    const Vector2 now = mScrollRect->normalizedPosition();
    const Vector2 next = now + (newNormalizedPosition - now) * t;
    mScrollRect->SetNormalizedPosition(next);
    Dist = (newNormalizedPosition.x - next.x) * 1000;
    // Easing only approaches the goal, so within 0.001 horizontally it is set exactly and the
    // glide ends.
    if (Dist >= -1 && Dist <= 1) {
        mScrollRect->SetNormalizedPosition(newNormalizedPosition);
        ChangePosition = false;
        Log::Info("Changed");
    }
}

void CenterScrollItems::Reflect(TypeBuilder<CenterScrollItems>& t) {
    TF_FIELD(t, maskTransform);
    TF_FIELD(t, ChangePosition);
    TF_FIELD(t, newNormalizedPosition);
    TF_FIELD(t, Dist);
    t.Op("CenterOnItem", &CenterScrollItems::CenterOnItem);
}

TF_REGISTER(CenterScrollItems)

}  // namespace tf

TF_ENGINE_STATIC(tf::CenterScrollItems::ins)
