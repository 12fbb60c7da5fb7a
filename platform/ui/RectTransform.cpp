/*
 * Works out where a UI element lies by climbing its parents. placement asks parentPlacement for
 * the frame above, which calls placement on the nearest rectangle there, until a root canvas or
 * the reference resolution ends the recursion. No result is stored, so a changed anchor, pivot or
 * scale shows in the next query, at the cost of a new climb. The canvas-space queries build on
 * placement, while the setters only rewrite sizeDelta and anchoredPosition.
 */
#include "ui/RectTransform.h"

#include "core/GameObject.h"
#include "ui/Canvas.h"

namespace tf {
namespace {

// The frame a root canvas (or the reference screen) sets up.
RectPlacement CanvasFrame(Vector2 size, Vector2 pivot) {
    // Puts the lower-left corner at (0, 0) whatever the pivot: 1920×1080 with pivot 0.5 has its
    // origin at (960, 540).
    return {pivot * size, {1, 1}, size, pivot};
}

Canvas* RootCanvasOn(const GameObject& go) {
    Canvas* c = go.GetComponent<Canvas>();
    return c && c->isRootCanvas() ? c : nullptr;
}

}  // namespace

void RectTransform::Reflect(TypeBuilder<RectTransform>& t) {
    TF_FIELD(t, anchorMin);
    TF_FIELD(t, anchorMax);
    TF_FIELD(t, pivot);
    TF_FIELD(t, anchoredPosition);
    TF_FIELD(t, sizeDelta);
}
TF_REGISTER(RectTransform)

RectPlacement RectTransform::parentPlacement() const {
    // Objects without a rectangle between UI elements are passed through.
    for (Transform* t = transform().parent(); t; t = t->parent()) {
        GameObject& go = t->gameObject();
        if (auto* r = go.GetComponent<RectTransform>()) {
            return r->placement();
        }
        if (Canvas* c = RootCanvasOn(go)) {
            return CanvasFrame(c->size(), {0.5f, 0.5f});
        }
    }
    return CanvasFrame(Canvas::kReferenceResolution, {0.5f, 0.5f});
}

RectPlacement RectTransform::placement() const {
    // A root canvas takes its size from the Canvas; its own anchors, offsets and scale are
    // ignored.
    if (Canvas* c = RootCanvasOn(gameObject())) {
        return CanvasFrame(c->size(), pivot);
    }
    RectPlacement parent = parentPlacement();
    Vector2 parentMin = -parent.pivot * parent.size;
    Vector2 anchorPoint = anchorMin + (anchorMax - anchorMin) * pivot;
    // In a parent 400 wide with pivot 0.5, anchors 0 to 1, pivot 0.5, anchoredPosition 10 and
    // sizeDelta -20 give -200 + 200 + 10 = 10 here and a width of 380.
    Vector2 local = parentMin + anchorPoint * parent.size + anchoredPosition;
    Vector3 ls = transform().localScale();
    RectPlacement out;
    out.size = (anchorMax - anchorMin) * parent.size + sizeDelta;
    out.scale = parent.scale * Vector2(ls.x, ls.y);
    // Uses the parent's scale alone: the element's own scale works about its pivot and must not
    // move it.
    out.origin = parent.origin + local * parent.scale;
    out.pivot = pivot;
    return out;
}

Vector2 RectTransform::localPosition() const {
    if (RootCanvasOn(gameObject())) {
        return {0, 0};
    }
    RectPlacement parent = parentPlacement();
    Vector2 anchorPoint = anchorMin + (anchorMax - anchorMin) * pivot;
    return -parent.pivot * parent.size + anchorPoint * parent.size + anchoredPosition;
}

Rect RectTransform::rect() const {
    RectPlacement p = placement();
    Vector2 min = -p.pivot * p.size;
    return {min.x, min.y, p.size.x, p.size.y};
}

Rect RectTransform::worldRect() const {
    RectPlacement p = placement();
    Vector2 a = p.origin - p.pivot * p.size * p.scale;
    Vector2 b = a + p.size * p.scale;
    // A negative scale puts b below a, so the corners are sorted to keep width and height from
    // going negative.
    Vector2 lo = glm::min(a, b);
    Vector2 hi = glm::max(a, b);
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

std::array<Vector2, 4> RectTransform::GetWorldCorners() const {
    Rect r = worldRect();
    return {Vector2(r.x, r.y), Vector2(r.x, r.y + r.height), Vector2(r.x + r.width, r.y + r.height),
            Vector2(r.x + r.width, r.y)};
}

Vector2 RectTransform::TransformPoint(Vector2 local) const {
    RectPlacement p = placement();
    return p.origin + local * p.scale;
}

Vector2 RectTransform::InverseTransformPoint(Vector2 canvasPoint) const {
    RectPlacement p = placement();
    Vector2 d = canvasPoint - p.origin;
    // An axis scaled to 0 has no inverse; it yields 0 instead of a division by zero.
    return {p.scale.x != 0 ? d.x / p.scale.x : 0.f, p.scale.y != 0 ? d.y / p.scale.y : 0.f};
}

bool RectTransform::Contains(Vector2 canvasPoint) const {
    return worldRect().Contains(canvasPoint);
}

void RectTransform::SetOffsetMin(Vector2 value) {
    Vector2 offset = value - offsetMin();
    sizeDelta -= offset;
    // Keeps the upper right corner still: raising the left offset by 10 at pivot 0.5 takes 10 off
    // the width and moves the pivot by 5, so the left edge moves 10 and the right edge 0.
    anchoredPosition += offset * (Vector2(1, 1) - pivot);
}

void RectTransform::SetOffsetMax(Vector2 value) {
    Vector2 offset = value - offsetMax();
    sizeDelta += offset;
    // The mirror case: the lower left corner stays where it is.
    anchoredPosition += offset * pivot;
}

void RectTransform::SetSizeWithCurrentAnchors(RectAxis axis, float size) {
    int i = axis == RectAxis::Horizontal ? 0 : 1;
    Vector2 parentSize = parentPlacement().size;
    // Takes off what the anchors already span: size 300 across a full parent width of 400 needs
    // sizeDelta -100.
    sizeDelta[i] = size - (anchorMax[i] - anchorMin[i]) * parentSize[i];
}

RectTransform* RectTransform::parentRect() const {
    Transform* p = transform().parent();
    return p ? p->gameObject().GetComponent<RectTransform>() : nullptr;
}

Canvas* RectTransform::canvas() const {
    Canvas* found = nullptr;
    for (Transform* t = &transform(); t; t = t->parent()) {
        if (Canvas* c = t->gameObject().GetComponent<Canvas>()) {
            // Keeps climbing after a match, so the topmost canvas wins over nested ones.
            found = c;
        }
    }
    return found;
}

}  // namespace tf
