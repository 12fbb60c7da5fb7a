/*
 * Decides whether on-screen controls show, and runs the stick that turns a pointer position into
 * two axis values. Each control calls TouchControls::Follow every frame with its own shown flag
 * and hidden list, and releases itself when told it was just hidden. For the stick, Press and Drag
 * set value_ and move the knob, Release resets both, and WriteTo copies value_ into the input
 * frame.
 */
#include "ui/TouchStick.h"

#include <algorithm>

#include "core/Settings.h"
#include "ui/Canvas.h"

namespace tf {

bool TouchControls::Shown() {
    std::string mode = Settings::GetString("input.touchControls", "auto");
    if (mode == "on") {
        return true;
    }
    if (mode == "off") {
        return false;
    }
    // Any setting other than "on" or "off" ends up here, not just "auto".
    return deviceHasTouch_;
}

bool TouchControls::Follow(Component& control, bool& shown, std::vector<Ref<Graphic>>& hidden) {
    const bool show = Shown();
    if (show == shown) {
        return false;
    }
    shown = show;
    Apply(control, show, hidden);
    return !show;
}

void TouchControls::Apply(Component& control, bool show, std::vector<Ref<Graphic>>& hidden) {
    if (show) {
        for (const Ref<Graphic>& g : hidden) {
            // A graphic may have gone since it was hidden, so each Ref is checked before use.
            if (Graphic* graphic = g.Get()) {
                graphic->SetEnabled(true);
            }
        }
        hidden.clear();
        return;
    }
    for (Graphic* g : control.gameObject().GetComponentsInChildren<Graphic>(true)) {
        if (g->enabled()) {
            g->SetEnabled(false);
            hidden.emplace_back(g);
        }
    }
}

void TouchStick::Reflect(TypeBuilder<TouchStick>& t) {
    TF_FIELD(t, horizontalAxis);
    TF_FIELD(t, verticalAxis);
    TF_FIELD(t, radius);
    TF_FIELD(t, knob);
}

void TouchStick::Awake() {
    // shown_ starts out true, so running Update now hides the control at once if it should not
    // show.
    Update();
}

void TouchStick::Update() {
    if (TouchControls::Follow(*this, shown_, hidden_)) {
        Release();
    }
}

void TouchStick::OnDisable() {
    Release();
}

RectTransform* TouchStick::Knob() {
    if (!knob) {
        for (Transform* child : transform().children()) {
            if (auto* r = child->gameObject().GetComponent<RectTransform>()) {
                knob = Ref<RectTransform>(r);
                break;
            }
        }
    }
    RectTransform* k = knob.Get();
    // The rest position is taken once, before MoveKnob first shifts the knob; reading it again
    // later would make the knob drift.
    if (k && !knobRestKnown_) {
        knobRest_ = k->anchoredPosition;
        knobRestKnown_ = true;
    }
    return k;
}

void TouchStick::Press(Vector2 screenPoint) {
    // Must come before Drag, which ignores points while the stick is not held.
    held_ = true;
    Drag(screenPoint);
}

void TouchStick::Drag(Vector2 screenPoint) {
    if (!held_) {
        return;
    }
    auto* rt = GetComponent<RectTransform>();
    if (!rt) {
        return;
    }
    Canvas* canvas = rt->canvas();
    Vector2 point = canvas ? canvas->ScreenToCanvas(screenPoint) : screenPoint;
    Rect r = rt->worldRect();
    Vector2 offset = point - Vector2(r.x + r.width / 2, r.y + r.height / 2);
    // Keeps the division below valid when radius is zero or negative.
    float reach = std::max(radius, 1e-3f);
    float length = glm::length(offset);
    // With radius 100, an offset of (300, 400) has length 500 and is cut to (60, 80), giving a
    // value of (0.6, 0.8).
    if (length > reach) {
        offset *= reach / length;
    }
    value_ = offset / reach;
    MoveKnob(offset);
}

void TouchStick::Release() {
    held_ = false;
    value_ = Vector2(0, 0);
    MoveKnob(Vector2(0, 0));
}

void TouchStick::MoveKnob(Vector2 canvasOffset) {
    RectTransform* k = Knob();
    auto* rt = GetComponent<RectTransform>();
    if (!k || !rt) {
        return;
    }
    // The knob is laid out in this element's units.
    Vector2 scale = rt->placement().scale;
    // At a scale of 2, a canvas offset of 60 is 30 local units. A zero scale gives no offset
    // instead of a division by zero.
    Vector2 local(scale.x != 0 ? canvasOffset.x / scale.x : 0,
                  scale.y != 0 ? canvasOffset.y / scale.y : 0);
    k->anchoredPosition = knobRest_ + local;
}

void TouchStick::WriteTo(InputFrame& frame) const {
    // A stick at rest writes nothing, so it does not overwrite axis values already in the frame.
    if (!held_) {
        return;
    }
    if (!horizontalAxis.empty()) {
        frame.SetAxis(horizontalAxis, value_.x);
    }
    if (!verticalAxis.empty()) {
        frame.SetAxis(verticalAxis, value_.y);
    }
}

TF_REGISTER(TouchStick)

}  // namespace tf
