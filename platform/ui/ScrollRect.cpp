/*
 * Slides a content rectangle past a view by changing its anchoredPosition. Bounds measures both in
 * canvas space; the normalized position and the end limits are worked out from it, and every move
 * goes through MoveContent. During a drag the content moves at once, and LateUpdate measures the
 * speed that results. Once the drag ends, LateUpdate uses that velocity to glide, spring back or
 * stop.
 */
#include "ui/ScrollRect.h"

#include <cmath>

#include "core/GameObject.h"
#include "core/Time.h"

namespace tf {

void ScrollRect::Reflect(TypeBuilder<ScrollRect>& t) {
    TF_FIELD(t, content);
    TF_FIELD(t, viewport);
    TF_FIELD(t, horizontal);
    TF_FIELD(t, vertical);
    TF_FIELD(t, movementType);
    TF_FIELD(t, elasticity);
    TF_FIELD(t, inertia);
    TF_FIELD(t, decelerationRate);
    TF_FIELD(t, scrollSensitivity);
}
TF_REGISTER(ScrollRect)

RectTransform* ScrollRect::viewRect() const {
    if (RectTransform* v = viewport.Get()) {
        return v;
    }
    return GetComponent<RectTransform>();
}

bool ScrollRect::Bounds(int axis, AxisBounds& out) const {
    RectTransform* c = content.Get();
    RectTransform* v = viewRect();
    if (!c || !v) {
        return false;
    }
    Rect view = v->worldRect();
    Rect body = c->worldRect();
    float viewMin = axis == 0 ? view.x : view.y;
    float viewSize = axis == 0 ? view.width : view.height;
    float contentMin = axis == 0 ? body.x : body.y;
    float contentSize = axis == 0 ? body.width : body.height;
    // Content smaller than the view counts as view-sized about its pivot.
    if (contentSize < viewSize) {
        float pivot = c->pivot[axis];
        // Extends the content away from its pivot: 100 high in a view of 300 with pivot 1, it is
        // taken to reach 200 further down, so content at the top counts as in place.
        contentMin -= (viewSize - contentSize) * pivot;
        contentSize = viewSize;
    }
    out = {viewMin, viewSize, contentMin, contentSize};
    return true;
}

float ScrollRect::NormalizedAxis(int axis) const {
    AxisBounds b;
    if (!Bounds(axis, b)) {
        return 0;
    }
    float hidden = b.contentSize - b.viewSize;
    // With nothing hidden the division below would be by about zero, so the answer is just one end
    // or the other.
    if (hidden <= 1e-4f) {
        return b.viewMin > b.contentMin + 1e-3f ? 1.f : 0.f;
    }
    return (b.viewMin - b.contentMin) / hidden;
}

void ScrollRect::SetNormalizedAxis(int axis, float value) {
    // Clamping can't be relied on to catch NaN, and one written into anchoredPosition would stay
    // there.
    if (std::isnan(value)) {
        return;
    }
    if (movementType != MovementType::Unrestricted) {
        value = Mathf::Clamp01(value);
    }
    AxisBounds b;
    if (!Bounds(axis, b)) {
        return;
    }
    float hidden = b.contentSize - b.viewSize;
    // With the view at 0 and 300 wide and content 500 wide, value 1 gives -200, where the right
    // ends meet.
    float target = b.viewMin - value * hidden;
    Vector2 delta{0, 0};
    delta[axis] = target - b.contentMin;
    MoveContent(delta);
}

Vector2 ScrollRect::normalizedPosition() const {
    return {NormalizedAxis(0), NormalizedAxis(1)};
}

void ScrollRect::SetNormalizedPosition(Vector2 value) {
    SetNormalizedAxis(0, value.x);
    SetNormalizedAxis(1, value.y);
}

void ScrollRect::MoveContent(Vector2 canvasDelta) {
    RectTransform* c = content.Get();
    if (!c) {
        return;
    }
    // anchoredPosition is in the parent's units, so a canvas move of 10 under a scale of 2 adds 5.
    // An axis scaled to 0 is left alone.
    Vector2 scale = c->parentPlacement().scale;
    for (int a = 0; a < 2; ++a) {
        if (canvasDelta[a] != 0 && scale[a] != 0) {
            c->anchoredPosition[a] += canvasDelta[a] / scale[a];
        }
    }
}

Vector2 ScrollRect::OutOfBounds() const {
    Vector2 offset{0, 0};
    for (int a = 0; a < 2; ++a) {
        AxisBounds b;
        if (!Bounds(a, b)) {
            continue;
        }
        float contentMax = b.contentMin + b.contentSize;
        float viewMax = b.viewMin + b.viewSize;
        // Bounds makes the content at least as large as the view, so a gap can open at one end
        // only. The offset is negative for a gap at the low end, positive at the high end.
        if (b.contentMin > b.viewMin) {
            offset[a] = b.viewMin - b.contentMin;
        } else if (contentMax < viewMax) {
            offset[a] = viewMax - contentMax;
        }
    }
    return offset;
}

Vector2 ScrollRect::ContentMin() const {
    RectTransform* c = content.Get();
    if (!c) {
        return {0, 0};
    }
    Rect r = c->worldRect();
    return {r.x, r.y};
}

void ScrollRect::BeginDrag() {
    dragging_ = true;
    // Taking hold of gliding content stops it.
    velocity = {0, 0};
}

void ScrollRect::Drag(Vector2 canvasDelta) {
    if (!horizontal) {
        canvasDelta.x = 0;
    }
    if (!vertical) {
        canvasDelta.y = 0;
    }
    MoveContent(canvasDelta);
    if (movementType == MovementType::Clamped) {
        // Elastic content may be pulled past its ends here; LateUpdate brings it back after the
        // drag.
        MoveContent(OutOfBounds());
    }
}

void ScrollRect::EndDrag() {
    dragging_ = false;
}

void ScrollRect::LateUpdate() {
    if (!content) {
        return;
    }
    float dt = Time::unscaledDeltaTime;
    // A frame without time would divide by zero in the speed measurement below.
    if (dt <= 0) {
        return;
    }
    Vector2 offset = OutOfBounds();
    if (!dragging_ && (offset != Vector2(0, 0) || velocity != Vector2(0, 0))) {
        Vector2 move{0, 0};
        for (int a = 0; a < 2; ++a) {
            bool enabledAxis = a == 0 ? horizontal : vertical;
            if (!enabledAxis) {
                velocity[a] = 0;
                continue;
            }
            if (movementType == MovementType::Elastic && offset[a] != 0) {
                float speed = velocity[a];
                // Eases from 0 towards the offset, so the result is this frame's share of the way
                // back. The floor keeps the smoothing time above zero.
                move[a] = Mathf::SmoothDamp(0, offset[a], speed, std::max(elasticity, 1e-3f), dt);
                // Speeds under one unit per second are dropped, so the motion comes to rest.
                velocity[a] = std::fabs(speed) < 1 ? 0 : speed;
            } else if (inertia) {
                // Raising to the power of dt makes the slowdown independent of frame rate: at
                // 0.135, a speed of 1000 is 135 after one second.
                velocity[a] *= std::pow(decelerationRate, dt);
                if (std::fabs(velocity[a]) < 1) {
                    velocity[a] = 0;
                }
                move[a] = velocity[a] * dt;
            } else {
                velocity[a] = 0;
            }
        }
        MoveContent(move);
        if (movementType == MovementType::Clamped) {
            Vector2 back = OutOfBounds();
            MoveContent(back);
            for (int a = 0; a < 2; ++a) {
                // Content that was pushed back has hit an end, so its speed on that axis must not
                // keep driving it outwards.
                if (back[a] != 0) {
                    velocity[a] = 0;
                }
            }
        }
    }
    // Recorded on frames without a drag too, so a new drag is measured from the previous frame and
    // not from an old position.
    Vector2 now = ContentMin();
    if (dragging_ && inertia && hasLast_) {
        // Follows the pointer's recent speed, so a flick carries on.
        Vector2 measured = (now - lastContentMin_) / dt;
        // Blends by time: a frame of 0.02 s moves a fifth of the way to the measured speed, and
        // from 0.1 s on the measured speed replaces the old one.
        velocity = velocity + (measured - velocity) * std::min(dt * 10, 1.f);
    }
    lastContentMin_ = now;
    // Until a first position is stored there is nothing to measure against, and the speed would be
    // counted from (0, 0).
    hasLast_ = true;
}

}  // namespace tf
