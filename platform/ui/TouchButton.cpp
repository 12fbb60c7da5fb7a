/*
 * Turns presses on an on-screen button into held or tapped input. Press and Release only record
 * state and tint the graphic; WriteTo later passes that state into an input frame.
 */
#include "ui/TouchButton.h"

#include "ui/TouchStick.h"

namespace tf {

void TouchButton::Reflect(TypeBuilder<TouchButton>& t) {
    TF_FIELD(t, button);
    TF_FIELD(t, key);
    TF_FIELD(t, standIn);
    TF_FIELD(t, pressedTint);
}

void TouchButton::Awake() {
    Update();
}

void TouchButton::Update() {
    if (TouchControls::Follow(*this, shown_, hidden_)) {
        Release();
    }
}

void TouchButton::OnDisable() {
    Release();
}

void TouchButton::Press() {
    // Only a fresh press arms a tap; repeated calls while held do not.
    if (!held_) {
        tapPending_ = true;
    }
    held_ = true;
    Tint(true);
}

void TouchButton::Release() {
    held_ = false;
    Tint(false);
}

void TouchButton::WriteTo(InputFrame& frame) {
    // Press and Release before one WriteTo leave tapPending_ set and held_ false, which is a tap.
    // If still held, the flag is cleared, so the later release adds no tap.
    bool tap = tapPending_ && !held_;
    tapPending_ = false;
    if (!held_ && !tap) {
        return;
    }
    if (!button.empty()) {
        held_ ? frame.HoldButton(button) : frame.TapButton(button);
    }
    if (key != KeyCode::None) {
        if (standIn) {
            held_ ? frame.HoldKeyWithoutAxes(key) : frame.TapKeyWithoutAxes(key);
        } else {
            held_ ? frame.HoldKey(key) : frame.TapKey(key);
        }
    }
}

void TouchButton::Tint(bool pressed) {
    if (auto* g = GetComponent<Graphic>()) {
        g->tint = pressed ? pressedTint : Color::white();
    }
}

TF_REGISTER(TouchButton)

}  // namespace tf
