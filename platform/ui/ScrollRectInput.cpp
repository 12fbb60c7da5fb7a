/*
 * Once a frame, Update turns pointer, wheel and key input into movement of the ScrollRect on the
 * same object. Dragging goes through the scroll view's BeginDrag, Drag and EndDrag, while the
 * wheel and keys go through Step, which changes the normalised position directly. Without a
 * ScrollRect, a RectTransform and a Canvas on or above the object, nothing happens.
 */
#include "ui/ScrollRectInput.h"

#include <algorithm>

#include "input/Input.h"
#include "input/KeyCode.h"
#include "ui/Canvas.h"
#include "ui/RectTransform.h"
#include "ui/ScrollRect.h"

namespace tf {

namespace {

// Moves the scroll view along its scrolling axis by a share of its range.
void Step(ScrollRect& scroll, float amount) {
    // Horizontal wins when both axes are on. The vertical axis subtracts, so a positive amount
    // lowers its position: at 0.5, a wheel of +1 with wheelStep 0.15 gives amount -0.15 and moves
    // it to 0.65.
    if (scroll.horizontal) {
        scroll.SetHorizontalNormalizedPosition(
            std::clamp(scroll.horizontalNormalizedPosition() + amount, 0.f, 1.f));
    } else if (scroll.vertical) {
        scroll.SetVerticalNormalizedPosition(
            std::clamp(scroll.verticalNormalizedPosition() - amount, 0.f, 1.f));
    }
}

}  // namespace

void ScrollRectInput::Update() {
    auto* scroll = GetComponent<ScrollRect>();
    auto* rect = GetComponent<RectTransform>();
    Canvas* canvas = GetComponentInParent<Canvas>();
    if (!scroll || !rect || !canvas) {
        return;
    }
    const Vector2 pointer = canvas->rootCanvas().ScreenToCanvas(Input::mousePosition());
    const bool over = rect->Contains(pointer);

    // A drag must start over the view, but once dragging_ is set it goes on outside it until the
    // button is up.
    if (Input::GetMouseButtonDown(0) && over) {
        dragging_ = true;
        last_ = pointer;
        scroll->BeginDrag();
    } else if (dragging_ && Input::GetMouseButton(0)) {
        scroll->Drag(pointer - last_);
        last_ = pointer;
    } else if (dragging_) {
        dragging_ = false;
        scroll->EndDrag();
    }

    const Vector2 wheel = Input::mouseScrollDelta();
    if (over && (wheel.x != 0 || wheel.y != 0)) {
        Step(*scroll, -(wheel.y + wheel.x) * wheelStep);
    }
    // Unlike the wheel, the keys do not need the pointer to be over the view.
    if (Input::GetKeyDown(KeyCode::RightArrow) || Input::GetKeyDown(KeyCode::PageDown)) {
        Step(*scroll, keyStep);
    }
    if (Input::GetKeyDown(KeyCode::LeftArrow) || Input::GetKeyDown(KeyCode::PageUp)) {
        Step(*scroll, -keyStep);
    }
}

void ScrollRectInput::Reflect(TypeBuilder<ScrollRectInput>& t) {
    TF_FIELD(t, wheelStep);
    TF_FIELD(t, keyStep);
}

TF_REGISTER(ScrollRectInput)

}  // namespace tf
