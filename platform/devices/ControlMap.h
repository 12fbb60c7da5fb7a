#pragma once

#include <span>
#include <string>
#include <string_view>

#include "input/KeyCode.h"

namespace tf {

enum class ControlDevice { Keyboard, Mouse, Gamepad, Touch };

// What a physical control drives in the virtual controls.
enum class ControlEffect {
    Key,     // holds a key as if it were held (mouse buttons are keys Mouse0..Mouse4)
    Button,  // holds a virtual button ("Fire2")
    Axis,    // sets an axis to the input's value times scale
};

// One row of the device mapping: the one table the input devices apply, the
// in-game help shows and the README lists.
struct ControlBinding {
    ControlDevice device = ControlDevice::Keyboard;
    // What the player presses, as the help names it ("W", "Left stick up").
    std::string_view control;
    // The device's code for it: an SDL scancode, an SDL mouse button, an SDL
    // controller button or kGamepadAxis + an SDL controller axis. kNoCode for
    // rows that only describe (the keyboard's letter keys are keys anyway,
    // the mouse motion and the on-screen controls work by their own rules).
    int code = kNoCode;
    ControlEffect effect = ControlEffect::Key;
    KeyCode key = KeyCode::None;
    std::string_view name;  // the button or axis name
    float scale = 1;        // axis value per unit of input
    // What it does in the game.
    std::string_view action;
    // Mouse rows: only for presses on the game view, not on a button.
    bool offUi = false;
    // Holds the key for the game to read without driving the axes that key
    // drives: the attack's own controls hold A without steering left.
    bool standIn = false;

    static constexpr int kNoCode = -1;
    static constexpr int kGamepadAxis = 1000;
};

// The whole mapping, in the order the help lists it.
std::span<const ControlBinding> ControlMap();

// Keys that act when let go, like a phone's back key: the game sees them
// held, down and up in the one frame after the release, never while held.
bool ActsOnRelease(KeyCode key);

// Full tilt of the right stick, as "Mouse X"/"Mouse Y" values per frame: the
// same as this many mouse pixels times InputSystem::kMouseAxisPerPixel.
inline constexpr float kStickLookScale = 0.3f;
// Stick values closer to the centre than this read 0.
inline constexpr float kStickDeadZone = 0.2f;
// Triggers pulled further than this count as pressed.
inline constexpr float kTriggerThreshold = 0.5f;

// "Vertical +1", "key A", "Fire2", "mouse 1": what a row drives, for people.
std::string DescribeTarget(const ControlBinding& binding);
std::string_view DeviceName(ControlDevice device);

// The mapping as a Markdown section for the README.
std::string ControlMapMarkdown();

}  // namespace tf
