#pragma once

#include "core/Component.h"
#include "core/Reflection.h"
#include "ui/RectTransform.h"

namespace tf {

enum class MovementType { Unrestricted, Elastic, Clamped };
TF_ENUM_NAMES(MovementType, "Unrestricted", "Elastic", "Clamped")

// A scroll view: content slides inside viewport (or the scroll view's own
// rectangle). The normalized position says which part shows: 0 is the left
// (bottom) end of the content, 1 the right (top) end. Setting it moves the
// content; values are clamped to 0..1 unless movement is Unrestricted. When
// the content is no larger than the view along an axis there is nothing to
// scroll there and setting that axis does nothing.
//
// Dragging (BeginDrag / Drag / EndDrag, from the pointer) moves the content;
// after a drag it glides on with its velocity, slowing by decelerationRate
// per second when inertia is on. Elastic content that was pulled past an
// end springs back over about elasticity seconds; Clamped content never
// passes an end. Motion runs on real time, in LateUpdate.
class ScrollRect : public Behaviour {
public:
    TF_COMPONENT(ScrollRect, Behaviour)

    Ref<RectTransform> content;
    Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;
    float scrollSensitivity = 1;
    Vector2 velocity{0, 0};  // canvas units per second

    Vector2 normalizedPosition() const;
    void SetNormalizedPosition(Vector2 value);
    float horizontalNormalizedPosition() const { return NormalizedAxis(0); }
    void SetHorizontalNormalizedPosition(float value) { SetNormalizedAxis(0, value); }
    float verticalNormalizedPosition() const { return NormalizedAxis(1); }
    void SetVerticalNormalizedPosition(float value) { SetNormalizedAxis(1, value); }

    void BeginDrag();
    // Moves the content by a pointer movement in canvas units.
    void Drag(Vector2 canvasDelta);
    void EndDrag();
    void StopMovement() { velocity = {0, 0}; }
    bool dragging() const { return dragging_; }

    // The view rectangle: the viewport, else the scroll view's own.
    RectTransform* viewRect() const;

    void LateUpdate() override;

private:
    struct AxisBounds {
        float viewMin, viewSize, contentMin, contentSize;
    };
    bool Bounds(int axis, AxisBounds& out) const;
    float NormalizedAxis(int axis) const;
    void SetNormalizedAxis(int axis, float value);
    // How far the content must move (canvas units) to lie within its ends.
    Vector2 OutOfBounds() const;
    void MoveContent(Vector2 canvasDelta);
    Vector2 ContentMin() const;

    bool dragging_ = false;
    Vector2 lastContentMin_{0, 0};
    bool hasLast_ = false;
};

}  // namespace tf
