#pragma once

#include <array>

#include "core/Component.h"
#include "core/Math.h"

namespace tf {

class Canvas;

// Where a rectangle sits in canvas space: its pivot point, the scale it is
// drawn at and its size in its own units.
struct RectPlacement {
    Vector2 origin{0, 0};  // the pivot, in canvas space
    Vector2 scale{1, 1};   // canvas units per local unit
    Vector2 size{0, 0};    // local units
    Vector2 pivot{0.5f, 0.5f};
};

enum class RectAxis { Horizontal, Vertical };

// The rectangle of a UI element, laid out in its parent's rectangle.
//
// Canvas space is the root canvas's reference pixels (1920×1080 for the
// game's canvases on a 1920×1080 screen) with the origin at the bottom-left
// corner, x to the right and y upwards, like the pointer position. The
// renderer flips y when it draws. A root canvas covers canvas space; an
// element with no rectangle above it is laid out in the reference screen.
//
// The anchors are fractions of the parent's rectangle; anchoredPosition is
// the pivot's offset from the anchor point (the anchors blended by the
// pivot); sizeDelta is what the size adds to the anchors' span. The object's
// Transform localScale (x, y) scales the element about its pivot; its
// localPosition and rotation are not used by the UI.
class RectTransform : public Behaviour {
public:
    TF_COMPONENT(RectTransform, Behaviour)

    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition{0, 0};
    Vector2 sizeDelta{100, 100};

    // In its own units with the origin at the pivot: x = -pivot.x * width.
    Rect rect() const;
    Vector2 size() const { return placement().size; }
    // The pivot's position in the parent's units, relative to the parent's pivot.
    Vector2 localPosition() const;

    RectPlacement placement() const;
    // Placement of the rectangle this one is laid out in.
    RectPlacement parentPlacement() const;

    // Canvas space.
    Rect worldRect() const;
    // Bottom-left, top-left, top-right, bottom-right.
    std::array<Vector2, 4> GetWorldCorners() const;
    Vector2 TransformPoint(Vector2 local) const;
    Vector2 InverseTransformPoint(Vector2 canvasPoint) const;
    bool Contains(Vector2 canvasPoint) const;

    // The corners' offsets from their anchors.
    Vector2 offsetMin() const { return anchoredPosition - sizeDelta * pivot; }
    Vector2 offsetMax() const { return anchoredPosition + sizeDelta * (Vector2(1, 1) - pivot); }
    void SetOffsetMin(Vector2 value);
    void SetOffsetMax(Vector2 value);
    // Makes the rectangle this size along the axis, keeping the anchors.
    void SetSizeWithCurrentAnchors(RectAxis axis, float size);

    // The nearest rectangle above this one, if any.
    RectTransform* parentRect() const;
    // The root canvas this element belongs to, if any.
    Canvas* canvas() const;
};

}  // namespace tf
