/*
 * Hands a script's clicks, axis values and keys on to Ui, UiText and Input, and turns a press that
 * did not go through into the text that says why.
 */
#include "host/ScriptControls.h"

#include "input/Input.h"
#include "input/KeyCode.h"
#include "ui/Ui.h"
#include "ui/UiText.h"

namespace tf {

std::string ClickButton(std::string_view path) {
    PressResult result = Ui::Click(path);
    return result.pressed() ? std::string() : result.Describe();
}

std::string ClickLabel(std::string_view label) {
    PressResult result = UiText::ClickLabel(label);
    return result.pressed() ? std::string() : result.Describe();
}

void HoldAxis(std::string_view axis, float value) {
    Input::SetAxisOverride(axis, value);
}

void ReleaseAxis(std::string_view axis) {
    Input::ClearAxisOverride(axis);
}

void SetKeyHeld(std::string_view key, bool held) {
    // Key names are looked up first, so a virtual button that shares its name with a key is not
    // reached from here.
    if (auto code = KeyFromName(key)) {
        Input::SetKeyState(*code, held);
    } else {
        Input::SetButtonState(key, held);
    }
}

}  // namespace tf
