/*
 * Collects what scripts ask for between frames and writes it into the frame on Poll. Held keys,
 * buttons and the mouse position persist across polls, while taps, motion and text are used up by
 * one.
 */
#include "input/ScriptInput.h"

#include <algorithm>

namespace tf {

void ScriptInput::SetKey(KeyCode key, bool held) {
    // Mouse key names share their state with SetMouseButton, so either call can release what the
    // other pressed.
    if (int m = MouseButtonOf(key); m >= 0) {
        SetMouseButton(m, held);
    } else if (key != KeyCode::None) {
        keys_.set(static_cast<size_t>(key), held);
    }
}

void ScriptInput::TapKey(KeyCode key) {
    if (key != KeyCode::None) {
        taps_.set(static_cast<size_t>(key));
    }
}

void ScriptInput::SetButton(std::string_view name, bool held) {
    // A name is kept at most once, so a single release is enough after repeated presses.
    auto it = std::find(buttons_.begin(), buttons_.end(), name);
    if (held && it == buttons_.end()) {
        buttons_.emplace_back(name);
    } else if (!held && it != buttons_.end()) {
        buttons_.erase(it);
    }
}

void ScriptInput::TapButton(std::string_view name) {
    buttonTaps_.emplace_back(name);
}

void ScriptInput::SetMouseButton(int button, bool held) {
    if (button >= 0 && button < kMouseButtons) {
        mouse_[button] = held;
    }
}

void ScriptInput::SetMousePosition(Vector2 position) {
    mousePosition_ = position;
}

// Motion adds up until the next Poll: two calls with 5 and 3 pixels report 8.
void ScriptInput::AddMouseDelta(Vector2 pixels) {
    mouseDelta_ += pixels;
}

void ScriptInput::TypeText(std::string_view utf8) {
    text_.append(utf8);
}

// Also drops taps, motion and text not yet polled, and the mouse position that was set.
void ScriptInput::ReleaseAll() {
    *this = ScriptInput();
}

void ScriptInput::Poll(InputFrame& frame) {
    for (size_t k = 0; k < kKeyCount; ++k) {
        if (keys_.test(k)) {
            frame.HoldKey(static_cast<KeyCode>(k));
        }
        if (taps_.test(k)) {
            frame.TapKey(static_cast<KeyCode>(k));
        }
    }
    for (int b = 0; b < kMouseButtons; ++b) {
        if (mouse_[b]) {
            frame.HoldMouseButton(b);
        }
    }
    for (const std::string& name : buttons_) {
        frame.HoldButton(name);
    }
    for (const std::string& name : buttonTaps_) {
        frame.TapButton(name);
    }
    if (mousePosition_) {
        frame.SetMousePosition(*mousePosition_);
    }
    frame.AddMouseDelta(mouseDelta_);
    frame.AddText(text_);
    // Cleared only after being handed over; otherwise one tap would repeat in every frame.
    taps_.reset();
    buttonTaps_.clear();
    mouseDelta_ = Vector2(0, 0);
    text_.clear();
}

}  // namespace tf
