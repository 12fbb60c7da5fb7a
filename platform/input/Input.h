#pragma once

#include <string>
#include <string_view>

#include "core/Math.h"
#include "input/Cursor.h"
#include "input/KeyCode.h"
#include "input/Touch.h"

namespace tf {

// The virtual controls the game reads: axes ("Horizontal", "Vertical",
// "Mouse X", "Mouse Y", "Mouse ScrollWheel", "Jump"), keys, virtual buttons
// ("Fire1", "Fire2", "Fire3", "Jump", "Submit", "Cancel"), mouse buttons
// (0 left, 1 right, 2 middle), the pointer and touches. Every read gives the
// state settled at the start of the current frame (see InputSystem for the
// rules); without an engine everything reads as released.
//
// Keyboard bindings: Horizontal A/D and the left/right arrows, Vertical S/W
// and the down/up arrows, Jump the space bar; Fire1 left Ctrl or mouse 0,
// Fire2 left Alt or mouse 1, Fire3 left Shift or mouse 2, Submit Return or
// keypad Enter, Cancel Escape.
class Input {
public:
    static float GetAxis(std::string_view name);
    // The same value as GetAxis: axes are not smoothed.
    static float GetAxisRaw(std::string_view name);

    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    // By short name ("u", "space", "left shift"; see KeyFromName). An
    // unknown name logs an error once and reads false.
    static bool GetKey(std::string_view name);
    static bool GetKeyDown(std::string_view name);
    static bool GetKeyUp(std::string_view name);

    static bool GetButton(std::string_view name);
    static bool GetButtonDown(std::string_view name);
    static bool GetButtonUp(std::string_view name);

    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    // Screen pixels, origin at the bottom left.
    static Vector2 mousePosition();
    static Vector2 mouseScrollDelta();

    static bool anyKey();
    static bool anyKeyDown();
    // Text typed during the last frame (UTF-8; '\b' for a backspace).
    static std::string inputString();

    static int touchCount();
    // An index out of range logs an error and gives an empty touch.
    static Touch GetTouch(int index);

    // Direct control for bot scripts and tests. Like device input, changes
    // are seen from the next frame on, for the whole frame.
    static void SetAxisOverride(std::string_view name, float value);
    static void ClearAxisOverride(std::string_view name);
    static void SetKeyState(KeyCode key, bool held);
    // Down and up again before the next frame.
    static void TapKey(KeyCode key);
    static void SetButtonState(std::string_view name, bool held);
    static void SetMouseButtonState(int button, bool held);
    static void SetMousePosition(Vector2 screenPixels);
    static void TypeText(std::string_view utf8);
    // Releases every key and button held this way and drops every override.
    static void ReleaseAll();
};

}  // namespace tf
