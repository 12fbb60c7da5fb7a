/*
 * Ties physical controls to the virtual key, button or axis they drive, in one constant table, and
 * turns that table into text. Small constexpr helpers build the rows, each setting the fields its
 * kind of effect uses and leaving the rest at their defaults. ControlMap hands out a view of the
 * table, from which the game controller source picks its rows by device and code at each poll.
 * ControlMapMarkdown walks the same rows and words them with DeviceName and DescribeTarget, so a
 * changed row changes both the input and the text. The order of the rows matters, because the
 * printed sections follow it.
 */
#include "devices/ControlMap.h"

#include <SDL.h>

#include <cstdio>

namespace tf {
namespace {

using D = ControlDevice;
using E = ControlEffect;
using K = KeyCode;
// Negative, so the controller poll, which skips codes below 0, passes over rows that carry it;
// they exist for the text alone.
constexpr int kNone = ControlBinding::kNoCode;
// Buttons and axes share the one code field, so axes are moved up by 1000 to keep the two ranges
// apart: the right trigger, SDL axis 5, becomes 1005, and SdlGamepad::Poll subtracts the 1000
// again.
constexpr int Pad(SDL_GameControllerAxis a) {
    return ControlBinding::kGamepadAxis + static_cast<int>(a);
}

// Leaves name empty and scale at 1, which key rows do not use. The texts are kept as views, not
// copies, so callers must pass string literals or other text that lives as long as the table.
constexpr ControlBinding Key(D device, std::string_view control, int code, KeyCode key,
                             std::string_view action, bool offUi = false) {
    ControlBinding b;
    b.device = device;
    b.control = control;
    b.code = code;
    b.effect = E::Key;
    b.key = key;
    b.action = action;
    b.offUi = offUi;
    return b;
}
// A control of the attack: it holds A, which the game reads for the attack,
// without the left turn that A also stands for.
constexpr ControlBinding Attack(D device, std::string_view control, int code, bool offUi = false) {
    ControlBinding b = Key(device, control, code, K::A, "attack", offUi);
    // Makes SdlGamepad's Hold pick the WithoutAxes calls, so that holding A from the X button or
    // right trigger does not also push Horizontal to -1.
    b.standIn = true;
    return b;
}
// The key stays None here; what counts is name, which the controller poll passes to HoldButton and
// TapButton as it stands.
constexpr ControlBinding Button(D device, std::string_view control, int code, std::string_view name,
                                std::string_view action) {
    ControlBinding b;
    b.device = device;
    b.control = control;
    b.code = code;
    b.effect = E::Button;
    b.name = name;
    b.action = action;
    return b;
}
constexpr ControlBinding Axis(D device, std::string_view control, int code, std::string_view name,
                              float scale, std::string_view action) {
    ControlBinding b;
    b.device = device;
    b.control = control;
    b.code = code;
    b.effect = E::Axis;
    b.name = name;
    // The sign turns the direction round where the device counts the other way. SDL reports a
    // stick pushed up as negative, so the left stick's Vertical row has -1: fully up reads -1,
    // times -1 gives +1, swim forward.
    b.scale = scale;
    b.action = action;
    return b;
}

// The game reads key A for its normal attack while A also steers left, so the
// attack has keys of its own as well (F, the left mouse button on the game
// view, the right trigger).
// clang-format off
const ControlBinding kMap[] = {
    // Keyboard: every key also reads as itself; these are the ones the game uses.
    Axis(D::Keyboard, "W / Up arrow", kNone, "Vertical", 1, "swim forward"),
    Axis(D::Keyboard, "S / Down arrow", kNone, "Vertical", -1, "slow down, back off"),
    Axis(D::Keyboard, "A / Left arrow", kNone, "Horizontal", -1, "turn left (A also attacks)"),
    Axis(D::Keyboard, "D / Right arrow", kNone, "Horizontal", 1, "turn right"),
    Attack(D::Keyboard, "F", SDL_SCANCODE_F),
    Key(D::Keyboard, "U", SDL_SCANCODE_U, K::U, "rise"),
    Key(D::Keyboard, "I", SDL_SCANCODE_I, K::I, "dive"),
    Key(D::Keyboard, "R", SDL_SCANCODE_R, K::R, "run / walk toggle"),
    Key(D::Keyboard, "Left Alt", SDL_SCANCODE_LALT, K::LeftAlt, "use the chosen skill (Fire2)"),
    Key(D::Keyboard, "1 / 2 / 3", kNone, K::None, "choose skill 1, 2 or 3"),
    Key(D::Keyboard, "Space", SDL_SCANCODE_SPACE, K::Space, "jump (Jump)"),
    Key(D::Keyboard, "P", SDL_SCANCODE_P, K::P, "switch the aiming mode"),
    Key(D::Keyboard, "K", SDL_SCANCODE_K, K::K, "save a high-resolution screenshot"),
    Key(D::Keyboard, "M", SDL_SCANCODE_M, K::M, "minimap on / off"),
    Key(D::Keyboard, "I J L O P K M N", kNone, K::None, "steer a keyboard-driven shark model, where a scene has one"),
    Key(D::Keyboard, "Return", SDL_SCANCODE_RETURN, K::Return, "confirm (Submit)"),
    Key(D::Keyboard, "Escape", SDL_SCANCODE_ESCAPE, K::Escape, "back / pause (acts when released)"),
    Key(D::Keyboard, "F1", SDL_SCANCODE_F1, K::F1, "show or hide this help"),
    Key(D::Keyboard, "F2", SDL_SCANCODE_F2, K::F2, "open or close the inspector"),
    Key(D::Keyboard, "F3", SDL_SCANCODE_F3, K::F3, "physics debug view"),
    Key(D::Keyboard, "F9", SDL_SCANCODE_F9, K::F9, "start or stop recording play into the data folder"),
    Key(D::Keyboard, "F11", SDL_SCANCODE_F11, K::F11, "fullscreen on / off"),
    Key(D::Keyboard, "F12", SDL_SCANCODE_F12, K::F12, "save a screenshot of the window"),
    // Mouse.
    Axis(D::Mouse, "Move", kNone, "Mouse X, Mouse Y", 1, "orbit the camera, turning the shark; tilt the aim"),
    Axis(D::Mouse, "Wheel", kNone, "Mouse ScrollWheel", 1, "zoom the camera"),
    Key(D::Mouse, "Left button", SDL_BUTTON_LEFT, K::Mouse0, "press on-screen buttons, drag the on-screen stick"),
    Attack(D::Mouse, "Left button on the game view", SDL_BUTTON_LEFT, true),
    Key(D::Mouse, "Right button", SDL_BUTTON_RIGHT, K::Mouse1, "use the chosen skill (Fire2)"),
    Key(D::Mouse, "Middle button", SDL_BUTTON_MIDDLE, K::Mouse2, "Fire3"),
    // Game controller (SDL's standard layout; A/B/X/Y as on an Xbox pad).
    Axis(D::Gamepad, "Left stick left / right", Pad(SDL_CONTROLLER_AXIS_LEFTX), "Horizontal", 1, "turn"),
    Axis(D::Gamepad, "Left stick up / down", Pad(SDL_CONTROLLER_AXIS_LEFTY), "Vertical", -1, "swim forward / back off"),
    Axis(D::Gamepad, "Right stick left / right", Pad(SDL_CONTROLLER_AXIS_RIGHTX), "Mouse X", kStickLookScale, "orbit the camera, turning the shark"),
    Axis(D::Gamepad, "Right stick up / down", Pad(SDL_CONTROLLER_AXIS_RIGHTY), "Mouse Y", -kStickLookScale, "tilt the aim"),
    Attack(D::Gamepad, "Right trigger", Pad(SDL_CONTROLLER_AXIS_TRIGGERRIGHT)),
    Button(D::Gamepad, "Left trigger", Pad(SDL_CONTROLLER_AXIS_TRIGGERLEFT), "Fire2", "use the chosen skill (Fire2)"),
    Attack(D::Gamepad, "X", SDL_CONTROLLER_BUTTON_X),
    Button(D::Gamepad, "B", SDL_CONTROLLER_BUTTON_B, "Fire2", "use the chosen skill (Fire2)"),
    Key(D::Gamepad, "A", SDL_CONTROLLER_BUTTON_A, K::Space, "jump (Jump)"),
    Key(D::Gamepad, "Y", SDL_CONTROLLER_BUTTON_Y, K::P, "switch the aiming mode"),
    Key(D::Gamepad, "Right shoulder", SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, K::U, "rise"),
    Key(D::Gamepad, "Left shoulder", SDL_CONTROLLER_BUTTON_LEFTSHOULDER, K::I, "dive"),
    Key(D::Gamepad, "Left stick press", SDL_CONTROLLER_BUTTON_LEFTSTICK, K::R, "run / walk toggle"),
    Key(D::Gamepad, "D-pad left", SDL_CONTROLLER_BUTTON_DPAD_LEFT, K::Alpha1, "choose skill 1"),
    Key(D::Gamepad, "D-pad up", SDL_CONTROLLER_BUTTON_DPAD_UP, K::Alpha2, "choose skill 2"),
    Key(D::Gamepad, "D-pad right", SDL_CONTROLLER_BUTTON_DPAD_RIGHT, K::Alpha3, "choose skill 3"),
    Key(D::Gamepad, "Start", SDL_CONTROLLER_BUTTON_START, K::Escape, "back / pause (acts when released)"),
    Key(D::Gamepad, "Back", SDL_CONTROLLER_BUTTON_BACK, K::F1, "show or hide this help"),
    // Touch screen: the on-screen controls are UI widgets of the scene.
    Axis(D::Touch, "On-screen stick", kNone, "Horizontal, Vertical", 1, "swim and turn"),
    Key(D::Touch, "On-screen buttons", kNone, K::None, "attack, skills, rise and dive, as each button is set up"),
    Button(D::Touch, "Tap a button", kNone, "the UI", "press it"),
    Axis(D::Touch, "Drag on the game view", kNone, "Mouse X, Mouse Y", 1, "orbit the camera, turning the shark; tilt the aim"),
};
// clang-format on

}  // namespace

// The span looks straight into the static table, so it costs no copy and stays valid for the whole
// run.
std::span<const ControlBinding> ControlMap() {
    return kMap;
}

// The test is on the key driven, not on the control pressed, so the controller's Start button,
// which maps to Escape, waits for its release too.
bool ActsOnRelease(KeyCode key) {
    return key == KeyCode::Escape;
}

// There is no default case, so a compiler that checks switches over enums can point out a device
// added without a name; the fallback after the switch serves values outside the enum.
std::string_view DeviceName(ControlDevice device) {
    switch (device) {
        case ControlDevice::Keyboard:
            return "Keyboard";
        case ControlDevice::Mouse:
            return "Mouse";
        case ControlDevice::Gamepad:
            return "Game controller";
        case ControlDevice::Touch:
            return "Touch screen";
    }
    return "Device";
}

// Words the "Drives" column. The effect decides which fields are read: key for Key, name for
// Button, name and scale for Axis.
std::string DescribeTarget(const ControlBinding& b) {
    switch (b.effect) {
        case ControlEffect::Key: {
            // A row without a key stands for several controls at once, so there is no single name
            // to print. The keyboard's "1 / 2 / 3" gives "the keys themselves", the touch screen's
            // "On-screen buttons" gives "as each is set up".
            if (b.key == KeyCode::None) {
                return b.device == ControlDevice::Keyboard ? "the keys themselves"
                                                           : "as each is set up";
            }
            // Mouse buttons are key codes as well; they are caught here so that they do not get
            // the "key " prefix below.
            if (MouseButtonOf(b.key) >= 0) {
                return std::string(KeyName(b.key));
            }
            // The enum's value is used as the index, so the list of names has to run in step with
            // the values of KeyCode.
            std::string_view name = TfEnumNames(KeyCode{})[static_cast<size_t>(b.key)];
            // The digit keys are named Alpha1, Alpha2 and so on; dropping the first five letters
            // leaves the digit, so the D-pad left row reads "key 1".
            if (name.starts_with("Alpha")) {
                name.remove_prefix(5);
            }
            return "key " + std::string(name);
        }
        case ControlEffect::Button:
            return std::string(b.name);
        case ControlEffect::Axis: {
            std::string out(b.name);
            if (b.device == ControlDevice::Keyboard) {
                return out + (b.scale < 0 ? " -1" : " +1");  // keys give whole steps
            }
            // Only the size of the scale is shown, and only when it is not 1, since the row's
            // control already names both directions. The right stick's -0.3 on Mouse Y gives
            // "Mouse Y (x0.3)", the left stick's -1 just "Vertical".
            if (float m = b.scale < 0 ? -b.scale : b.scale; m != 1) {
                // %g writes at most six significant digits, so even a tiny scale with an exponent
                // fits in the 24 bytes with the brackets.
                char buf[24];
                std::snprintf(buf, sizeof buf, " (x%g)", static_cast<double>(m));
                out += buf;
            }
            return out;
        }
    }
    return {};
}

// Builds one table per device, with rows such as "| F | key A | attack |". Cell texts go in
// unescaped, so a control or action text must not contain a vertical bar, which would start a new
// column.
std::string ControlMapMarkdown() {
    std::string out = "## Controls\n";
    // Forces the heading for the first row. Its device is Keyboard, the same as the starting value
    // of current, so comparing devices alone would leave that heading out.
    bool first = true;
    ControlDevice current = ControlDevice::Keyboard;
    for (const ControlBinding& b : kMap) {
        // A section starts wherever the device differs from the row before, so the rows of a
        // device must stay together in the table; a stray row further down would open a second
        // section under the same name.
        if (first || b.device != current) {
            current = b.device;
            out += "\n### " + std::string(DeviceName(current)) + "\n\n";
            out += "| Control | Drives | In the game |\n|---|---|---|\n";
            first = false;
        }
        out += "| " + std::string(b.control) + " | " + DescribeTarget(b) + " | " +
               std::string(b.action) + " |\n";
    }
    return out;
}

}  // namespace tf
