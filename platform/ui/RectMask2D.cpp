/*
 * Shrinks the element's local rectangle by the padding, then carries two opposite corners into
 * canvas space, so the padding scales with the element.
 */
#include "ui/RectMask2D.h"

#include "core/GameObject.h"
#include "ui/RectTransform.h"

namespace tf {

void RectMask2D::Reflect(TypeBuilder<RectMask2D>& t) {
    TF_FIELD(t, padding);
    TF_FIELD(t, softness);
}
TF_REGISTER(RectMask2D)

Rect RectMask2D::ClipRect() const {
    const RectTransform* r = GetComponent<RectTransform>();
    if (!r) {
        return {};
    }
    Rect local = r->rect();
    // Padding wider than the rectangle leaves nothing to show.
    Vector2 min{local.x + padding.x, local.y + padding.y};
    Vector2 max{local.x + local.width - padding.z, local.y + local.height - padding.w};
    // With width 100 and 60 of padding on both sides, max falls 20 below min and is raised to it:
    // width 0.
    max = glm::max(min, max);
    Vector2 a = r->TransformPoint(min);
    Vector2 b = r->TransformPoint(max);
    // A negative scale swaps the corners, so they are sorted again.
    Vector2 lo = glm::min(a, b);
    Vector2 hi = glm::max(a, b);
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

}  // namespace tf
