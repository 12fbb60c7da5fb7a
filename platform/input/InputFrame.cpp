/*
 * Gathers the raw input of one frame: held and tapped flags, axes, pointer, text and touches.
 * Between two calls of Clear the writers only add, so several sources can fill the same frame
 * without undoing each other's presses. Movement and scrolling add up, the strongest value wins an
 * axis, and the last pointer position counts. Key codes that stand for mouse buttons are routed to
 * the mouse flags.
 */
#include "input/InputFrame.h"

#include <cmath>

namespace tf {

void InputFrame::Clear(Vector2 mousePosition) {
    keysHeld_.reset();
    keysTapped_.reset();
    axisKeys_.reset();
    mouseHeld_.fill(false);
    mouseTapped_.fill(false);
    // Named entries stay in the list and are only reset, so a name is added once and found again
    // in later frames.
    for (NamedButton& b : buttons_) {
        b.held = b.tapped = false;
    }
    for (NamedAxis& a : axes_) {
        a.value = 0;
        // Makes axis() give nullopt until something writes, which differs from a written 0.
        a.set = false;
    }
    mouseDelta_ = scroll_ = Vector2(0, 0);
    mousePosition_ = mousePosition;
    text_.clear();
    touches_.clear();
}

void InputFrame::HoldKey(KeyCode key) {
    HoldKeyWithoutAxes(key);
    // Mouse buttons and None stay out of axisKeys_, which holds just the keys that may drive an
    // axis. The WithoutAxes variants skip this step.
    if (MouseButtonOf(key) < 0 && key != KeyCode::None) {
        axisKeys_.set(static_cast<size_t>(key));
    }
}

void InputFrame::TapKey(KeyCode key) {
    TapKeyWithoutAxes(key);
    if (MouseButtonOf(key) < 0 && key != KeyCode::None) {
        axisKeys_.set(static_cast<size_t>(key));
    }
}

void InputFrame::HoldKeyWithoutAxes(KeyCode key) {
    // A button given as a key code ends up in the same flag as one given by index.
    if (int m = MouseButtonOf(key); m >= 0) {
        HoldMouseButton(m);
    } else if (key != KeyCode::None) {
        keysHeld_.set(static_cast<size_t>(key));
    }
}

void InputFrame::TapKeyWithoutAxes(KeyCode key) {
    if (int m = MouseButtonOf(key); m >= 0) {
        TapMouseButton(m);
    } else if (key != KeyCode::None) {
        keysTapped_.set(static_cast<size_t>(key));
    }
}

void InputFrame::HoldMouseButton(int button) {
    if (button >= 0 && button < kMouseButtons) {
        mouseHeld_[button] = true;
    }
}

void InputFrame::TapMouseButton(int button) {
    if (button >= 0 && button < kMouseButtons) {
        mouseTapped_[button] = true;
    }
}

bool InputFrame::mouseHeld(int button) const {
    return button >= 0 && button < kMouseButtons && mouseHeld_[button];
}

bool InputFrame::mouseTapped(int button) const {
    return button >= 0 && button < kMouseButtons && mouseTapped_[button];
}

// Finds the entry or adds it, released.
InputFrame::NamedButton& InputFrame::Button(std::string_view name) {
    for (NamedButton& b : buttons_) {
        if (b.name == name) {
            return b;
        }
    }
    buttons_.push_back({std::string(name)});
    return buttons_.back();
}

void InputFrame::HoldButton(std::string_view name) {
    Button(name).held = true;
}

void InputFrame::TapButton(std::string_view name) {
    Button(name).tapped = true;
}

// Searches by itself and not through Button(), so asking for an unknown name adds no entry.
bool InputFrame::buttonHeld(std::string_view name) const {
    for (const NamedButton& b : buttons_) {
        if (b.name == name) {
            return b.held;
        }
    }
    return false;
}

bool InputFrame::buttonTapped(std::string_view name) const {
    for (const NamedButton& b : buttons_) {
        if (b.name == name) {
            return b.tapped;
        }
    }
    return false;
}

void InputFrame::SetAxis(std::string_view name, float value) {
    // A stored NaN would win every later comparison, and no finite value could replace an
    // infinity.
    if (!std::isfinite(value)) {
        return;
    }
    for (NamedAxis& a : axes_) {
        if (a.name == name) {
            // The larger magnitude wins whatever the order: 0.4 and -1 give -1. On a tie, such as
            // 1 then -1, the first stays.
            if (!a.set || std::fabs(value) > std::fabs(a.value)) {
                a.value = value;
            }
            a.set = true;
            return;
        }
    }
    axes_.push_back({std::string(name), value, true});
}

std::optional<float> InputFrame::axis(std::string_view name) const {
    for (const NamedAxis& a : axes_) {
        if (a.name == name && a.set) {
            return a.value;
        }
    }
    return std::nullopt;
}

void InputFrame::AddMouseDelta(Vector2 pixels) {
    // Summed, as several moves can arrive in a frame: (3, 0) and (2, 1) give (5, 1).
    mouseDelta_ += pixels;
}

void InputFrame::AddScroll(Vector2 notches) {
    scroll_ += notches;
}

void InputFrame::SetMousePosition(Vector2 position) {
    mousePosition_ = position;
}

void InputFrame::AddText(std::string_view utf8) {
    text_.append(utf8);
}

void InputFrame::AddTouch(const Touch& touch) {
    touches_.push_back(touch);
}

}  // namespace tf
