/*
 * Forwards the static Input and Cursor calls to the InputSystem of the current engine, looked up
 * afresh on each call, so nothing is stored here. Without an engine, reads give a resting value
 * and setters log an error and drop the change. Held keys, buttons, the pointer and text go
 * through the system's script() object, while axis overrides and cursor state sit on the system
 * itself.
 */
#include "input/Input.h"

#include "core/Log.h"
#include "input/InputSystem.h"

namespace tf {
namespace {

// The pointer is used within one call and not kept, so a change of the current engine is picked up
// by the next one.
InputSystem* Sys() {
    Engine* e = Engine::TryCurrent();
    return e ? &e->System<InputSystem>() : nullptr;
}

// Writes need an engine; without one they are lost, which is worth a line.
InputSystem* SysForWrite(const char* what) {
    // `what` opens the message: "a key tap" logs "input: a key tap without a running engine is
    // ignored".
    InputSystem* s = Sys();
    if (!s) {
        Log::Error(std::string("input: ") + what + " without a running engine is ignored");
    }
    return s;
}

// Reports through the system's ReportOnce because games poll keys every frame, and a misspelt name
// would otherwise fill the log. Callers must test the result before using it.
std::optional<KeyCode> Named(InputSystem& s, std::string_view name) {
    auto key = KeyFromName(name);
    if (!key) {
        s.ReportOnce("key name", name);
    }
    return key;
}

}  // namespace

float Input::GetAxis(std::string_view name) {
    InputSystem* s = Sys();
    return s ? s->Axis(name) : 0.f;
}

float Input::GetAxisRaw(std::string_view name) {
    return GetAxis(name);
}

bool Input::GetKey(KeyCode key) {
    InputSystem* s = Sys();
    return s && s->Key(key);
}

bool Input::GetKeyDown(KeyCode key) {
    InputSystem* s = Sys();
    return s && s->KeyDown(key);
}

bool Input::GetKeyUp(KeyCode key) {
    InputSystem* s = Sys();
    return s && s->KeyUp(key);
}

bool Input::GetKey(std::string_view name) {
    InputSystem* s = Sys();
    // Checked before the name is resolved: without an engine a misspelt name goes unreported.
    if (!s) {
        return false;
    }
    auto key = Named(*s, name);
    return key && s->Key(*key);
}

bool Input::GetKeyDown(std::string_view name) {
    InputSystem* s = Sys();
    if (!s) {
        return false;
    }
    auto key = Named(*s, name);
    return key && s->KeyDown(*key);
}

bool Input::GetKeyUp(std::string_view name) {
    InputSystem* s = Sys();
    if (!s) {
        return false;
    }
    auto key = Named(*s, name);
    return key && s->KeyUp(*key);
}

bool Input::GetButton(std::string_view name) {
    InputSystem* s = Sys();
    return s && s->Button(name);
}

bool Input::GetButtonDown(std::string_view name) {
    InputSystem* s = Sys();
    return s && s->ButtonDown(name);
}

bool Input::GetButtonUp(std::string_view name) {
    InputSystem* s = Sys();
    return s && s->ButtonUp(name);
}

bool Input::GetMouseButton(int button) {
    InputSystem* s = Sys();
    return s && s->MouseButton(button);
}

bool Input::GetMouseButtonDown(int button) {
    InputSystem* s = Sys();
    return s && s->MouseButtonDown(button);
}

bool Input::GetMouseButtonUp(int button) {
    InputSystem* s = Sys();
    return s && s->MouseButtonUp(button);
}

Vector2 Input::mousePosition() {
    InputSystem* s = Sys();
    // The same value as a pointer in the bottom left corner, so it can't tell a caller that no
    // engine runs.
    return s ? s->mousePosition() : Vector2(0, 0);
}

Vector2 Input::mouseScrollDelta() {
    InputSystem* s = Sys();
    return s ? s->scrollDelta() : Vector2(0, 0);
}

bool Input::anyKey() {
    InputSystem* s = Sys();
    return s && s->AnyKey();
}

bool Input::anyKeyDown() {
    InputSystem* s = Sys();
    return s && s->AnyKeyDown();
}

// Returned by value, so the caller's text stays as it is when the system moves on to another
// frame.
std::string Input::inputString() {
    InputSystem* s = Sys();
    return s ? s->inputString() : std::string();
}

int Input::touchCount() {
    InputSystem* s = Sys();
    return s ? static_cast<int>(s->touches().size()) : 0;
}

Touch Input::GetTouch(int index) {
    InputSystem* s = Sys();
    // No engine counts as no touches, in line with touchCount() giving 0, so a loop from 0 to
    // touchCount() - 1 never logs here. The negative test comes before the cast to size_t, which
    // would turn -1 into a huge index.
    if (!s || index < 0 || index >= static_cast<int>(s->touches().size())) {
        Log::Error("input: no touch " + std::to_string(index));
        return {};
    }
    return s->touches()[static_cast<size_t>(index)];
}

void Input::SetAxisOverride(std::string_view name, float value) {
    if (InputSystem* s = SysForWrite("an axis override")) {
        s->SetAxisOverride(name, value);
    }
}

void Input::ClearAxisOverride(std::string_view name) {
    // Uses Sys() and not SysForWrite: with no engine there is no override to clear, so nothing is
    // lost and nothing needs logging.
    if (InputSystem* s = Sys()) {
        s->ClearAxisOverride(name);
    }
}

// A key set to held needs a later call with false, or ReleaseAll, to come up again; TapKey needs
// neither.
void Input::SetKeyState(KeyCode key, bool held) {
    if (InputSystem* s = SysForWrite("a key state")) {
        s->script().SetKey(key, held);
    }
}

void Input::TapKey(KeyCode key) {
    if (InputSystem* s = SysForWrite("a key tap")) {
        s->script().TapKey(key);
    }
}

void Input::SetButtonState(std::string_view name, bool held) {
    if (InputSystem* s = SysForWrite("a button state")) {
        s->script().SetButton(name, held);
    }
}

void Input::SetMouseButtonState(int button, bool held) {
    if (InputSystem* s = SysForWrite("a mouse button state")) {
        s->script().SetMouseButton(button, held);
    }
}

void Input::SetMousePosition(Vector2 screenPixels) {
    if (InputSystem* s = SysForWrite("a mouse position")) {
        s->script().SetMousePosition(screenPixels);
    }
}

void Input::TypeText(std::string_view utf8) {
    if (InputSystem* s = SysForWrite("typed text")) {
        s->script().TypeText(utf8);
    }
}

void Input::ReleaseAll() {
    // Two calls, because overrides are kept apart from the scripted keys and buttons; dropping
    // only one group would leave the other acting on the game. Silent without an engine, so
    // cleanup code can call it at any time.
    if (InputSystem* s = Sys()) {
        s->script().ReleaseAll();
        s->ClearAxisOverrides();
    }
}

CursorLockMode Cursor::lockState() {
    Engine* e = Engine::TryCurrent();
    return e ? e->System<InputSystem>().lockState : CursorLockMode::None;
}

void Cursor::SetLockState(CursorLockMode mode) {
    if (InputSystem* s = SysForWrite("a cursor lock")) {
        // Written straight to the field, so lockState() returns the new mode at once and not from
        // the next frame on, as scripted keys do.
        s->lockState = mode;
    }
}

bool Cursor::visible() {
    Engine* e = Engine::TryCurrent();
    // Falls back to shown, while the yes/no reads of Input fall back to false.
    return e ? e->System<InputSystem>().cursorVisible : true;
}

void Cursor::SetVisible(bool visible) {
    if (InputSystem* s = SysForWrite("cursor visibility")) {
        s->cursorVisible = visible;
    }
}

}  // namespace tf
