/*
 * Gathers SDL keyboard, text, mouse and window events as they arrive and turns them into one
 * InputFrame at each Poll. HandleEvent only updates state: it marks keys and buttons, adds up
 * motion, wheel and text, and queues pointer events. The UI and the on-screen controls hear of a
 * press or release when Poll runs that queue. Poll then uses where each press landed to decide
 * which mouse rows of the control map apply. What was gathered since the last Poll is cleared at
 * its end, while held keys, held buttons and the position carry over.
 */
#include "devices/SdlKeyboardMouse.h"

#include <utility>

#include "core/Core.h"
#include "devices/ControlMap.h"
#include "devices/OnScreenControls.h"
#include "devices/UiPointer.h"
#include "input/InputSystem.h"
#include "ui/Ui.h"

namespace tf {
namespace {

// Keyboard rows of the control map that add a key to a scancode besides the
// key it is anyway.
const std::vector<const ControlBinding*>& Aliases() {
    // Built once, on the first call. The list keeps pointers into ControlMap(), so the rows of
    // that map must stay in place and unchanged afterwards.
    static const auto aliases = [] {
        std::vector<const ControlBinding*> out;
        for (const ControlBinding& b : ControlMap()) {
            if (b.device != ControlDevice::Keyboard || b.code < 0 || b.code >= SDL_NUM_SCANCODES ||
                b.effect != ControlEffect::Key) {
                continue;
            }
            auto s = static_cast<SDL_Scancode>(b.code);
            // A row that names the scancode's own key is left out because Poll reports that key
            // anyway. A row from scancode F to KeyCode::A is kept, one from F to KeyCode::F is
            // not.
            if (b.key != KeyCode::None && b.key != SdlKeyboardMouse::KeyFromScancode(s)) {
                out.push_back(&b);
            }
        }
        return out;
    }();
    return aliases;
}

// The bounds also make the code a valid index into the button arrays: SDL numbers these buttons 1
// to 5 and the arrays have kButtons = 6 entries.
bool IsMouseRow(const ControlBinding& b) {
    return b.device == ControlDevice::Mouse && b.code >= SDL_BUTTON_LEFT && b.code <= SDL_BUTTON_X2;
}

}  // namespace

KeyCode SdlKeyboardMouse::KeyFromScancode(SDL_Scancode s) {
    using K = KeyCode;
    // The range cases rely on KeyCode listing its keys in the same order as SDL. SDL_SCANCODE_C is
    // 2 past SDL_SCANCODE_A, so it becomes K::A + 2.
    if (s >= SDL_SCANCODE_A && s <= SDL_SCANCODE_Z) {
        return static_cast<K>(static_cast<int>(K::A) + (s - SDL_SCANCODE_A));
    }
    // SDL places 0 after 9, on the keypad as well, so both zeros are handled in the switch below
    // and not by these offsets.
    if (s >= SDL_SCANCODE_1 && s <= SDL_SCANCODE_9) {
        return static_cast<K>(static_cast<int>(K::Alpha1) + (s - SDL_SCANCODE_1));
    }
    if (s >= SDL_SCANCODE_KP_1 && s <= SDL_SCANCODE_KP_9) {
        return static_cast<K>(static_cast<int>(K::Keypad1) + (s - SDL_SCANCODE_KP_1));
    }
    if (s >= SDL_SCANCODE_F1 && s <= SDL_SCANCODE_F12) {
        return static_cast<K>(static_cast<int>(K::F1) + (s - SDL_SCANCODE_F1));
    }
    switch (s) {
        case SDL_SCANCODE_0:
            return K::Alpha0;
        case SDL_SCANCODE_KP_0:
            return K::Keypad0;
        case SDL_SCANCODE_KP_PERIOD:
            return K::KeypadPeriod;
        case SDL_SCANCODE_KP_DIVIDE:
            return K::KeypadDivide;
        case SDL_SCANCODE_KP_MULTIPLY:
            return K::KeypadMultiply;
        case SDL_SCANCODE_KP_MINUS:
            return K::KeypadMinus;
        case SDL_SCANCODE_KP_PLUS:
            return K::KeypadPlus;
        case SDL_SCANCODE_KP_ENTER:
            return K::KeypadEnter;
        case SDL_SCANCODE_UP:
            return K::UpArrow;
        case SDL_SCANCODE_DOWN:
            return K::DownArrow;
        case SDL_SCANCODE_RIGHT:
            return K::RightArrow;
        case SDL_SCANCODE_LEFT:
            return K::LeftArrow;
        case SDL_SCANCODE_SPACE:
            return K::Space;
        case SDL_SCANCODE_ESCAPE:
            return K::Escape;
        case SDL_SCANCODE_RETURN:
            return K::Return;
        case SDL_SCANCODE_TAB:
            return K::Tab;
        case SDL_SCANCODE_BACKSPACE:
            return K::Backspace;
        case SDL_SCANCODE_DELETE:
            return K::Delete;
        case SDL_SCANCODE_INSERT:
            return K::Insert;
        case SDL_SCANCODE_HOME:
            return K::Home;
        case SDL_SCANCODE_END:
            return K::End;
        case SDL_SCANCODE_PAGEUP:
            return K::PageUp;
        case SDL_SCANCODE_PAGEDOWN:
            return K::PageDown;
        case SDL_SCANCODE_LSHIFT:
            return K::LeftShift;
        case SDL_SCANCODE_RSHIFT:
            return K::RightShift;
        case SDL_SCANCODE_LCTRL:
            return K::LeftControl;
        case SDL_SCANCODE_RCTRL:
            return K::RightControl;
        case SDL_SCANCODE_LALT:
            return K::LeftAlt;
        case SDL_SCANCODE_RALT:
            return K::RightAlt;
        case SDL_SCANCODE_MINUS:
            return K::Minus;
        case SDL_SCANCODE_EQUALS:
            return K::Equals;
        case SDL_SCANCODE_COMMA:
            return K::Comma;
        case SDL_SCANCODE_PERIOD:
            return K::Period;
        case SDL_SCANCODE_SLASH:
            return K::Slash;
        case SDL_SCANCODE_SEMICOLON:
            return K::Semicolon;
        case SDL_SCANCODE_APOSTROPHE:
            return K::Quote;
        case SDL_SCANCODE_LEFTBRACKET:
            return K::LeftBracket;
        case SDL_SCANCODE_RIGHTBRACKET:
            return K::RightBracket;
        case SDL_SCANCODE_BACKSLASH:
            return K::Backslash;
        case SDL_SCANCODE_GRAVE:
            return K::BackQuote;
        // Poll reports nothing for None itself, but a control map row can still give such a
        // scancode a key.
        default:
            return K::None;
    }
}

SdlKeyboardMouse::SdlKeyboardMouse(OnScreenControls* controls) : controls_(controls) {}

void SdlKeyboardMouse::SetWindowSize(Vector2 window, Vector2 drawable) {
    // A window size of zero would divide by zero, so that axis falls back to a scale of 1. An
    // 800x600 window with a 1600x1200 drawable gives (2, 2).
    scale_ =
        Vector2(window.x > 0 ? drawable.x / window.x : 1, window.y > 0 ? drawable.y / window.y : 1);
}

// With a scale of 2 and Screen::height 1200, the window point (100, 50) becomes (200, 1100).
Vector2 SdlKeyboardMouse::ToScreen(float x, float y) const {
    return Vector2(x * scale_.x, static_cast<float>(Screen::height) - y * scale_.y);
}

void SdlKeyboardMouse::HandleKey(const SDL_KeyboardEvent& key) {
    SDL_Scancode s = key.keysym.scancode;
    // The scancode indexes the bitsets, whose set and reset throw when the position is out of
    // range.
    if (s < 0 || s >= SDL_NUM_SCANCODES) {
        return;
    }
    if (key.type == SDL_KEYDOWN) {
        if (s == SDL_SCANCODE_BACKSPACE) {
            text_ += '\b';  // every repeat deletes another character
        }
        // Repeats must not reach downSincePoll_: a key held for many frames would otherwise count
        // as tapped if a repeat and its release fell between the same two Polls.
        if (key.repeat) {
            return;
        }
        held_.set(s);
        downSincePoll_.set(s);
    } else {
        held_.reset(s);
        released_.set(s);
        // Only a press that no Poll has seen yet becomes a tap. If an earlier Poll already
        // reported the key as held, its release just ends the hold.
        if (downSincePoll_.test(s)) {
            tapped_.set(s);
        }
    }
}

void SdlKeyboardMouse::HandleEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            HandleKey(e.key);
            break;
        case SDL_TEXTINPUT:
            // Text and backspaces share one string, which keeps their order: typing a, backspace,
            // b gives "a\bb".
            text_ += e.text.text;
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) {
                break;  // the touch device reports fingers itself
            }
            position_ = ToScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
            havePosition_ = true;
            // Motion adds up over all events until the next Poll. SDL's y grows downwards, hence
            // the minus sign.
            delta_ += Vector2(static_cast<float>(e.motion.xrel) * scale_.x,
                              -static_cast<float>(e.motion.yrel) * scale_.y);
            // Moves are queued only during a left-button drag; otherwise just the latest position
            // matters.
            if (buttonHeld_[SDL_BUTTON_LEFT]) {
                pointerEvents_.push_back({PointerKind::Move, SDL_BUTTON_LEFT, position_});
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            const SDL_MouseButtonEvent& b = e.button;
            // Button numbers index arrays of kButtons entries, so anything outside 1 to 5 is
            // dropped. Mouse events that SDL makes up from touches are dropped too, as SdlTouch
            // handles those fingers.
            if (b.which == SDL_TOUCH_MOUSEID || b.button < 1 || b.button >= kButtons) {
                break;
            }
            position_ = ToScreen(static_cast<float>(b.x), static_cast<float>(b.y));
            havePosition_ = true;
            bool down = e.type == SDL_MOUSEBUTTONDOWN;
            buttonHeld_[b.button] = down;
            if (down) {
                buttonDownSincePoll_[b.button] = true;
            } else if (buttonDownSincePoll_[b.button]) {
                buttonTapped_[b.button] = true;
            }
            // Each queued event carries its own position, since position_ may have moved on before
            // Poll runs the queue.
            pointerEvents_.push_back(
                {down ? PointerKind::Down : PointerKind::Up, b.button, position_});
            break;
        }
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID) {
                break;
            }
            // SDL marks the direction as flipped when the wheel values have the opposite sign;
            // multiplying by -1 turns them back.
            float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.f : 1.f;
            scroll_ += Vector2(e.wheel.preciseX, e.wheel.preciseY) * flip;
            break;
        }
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                Vector2 window(static_cast<float>(e.window.data1),
                               static_cast<float>(e.window.data2));
                // If the window isn't found or its drawable size isn't positive, the two sizes
                // stay equal and the scale is 1.
                Vector2 drawable = window;
                if (SDL_Window* w = SDL_GetWindowFromID(e.window.windowID)) {
                    int dw = 0;
                    int dh = 0;
                    SDL_GL_GetDrawableSize(w, &dw, &dh);
                    if (dw > 0 && dh > 0) {
                        drawable = Vector2(static_cast<float>(dw), static_cast<float>(dh));
                    }
                }
                SetWindowSize(window, drawable);
            } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                // SDL lets go of the keys itself; the buttons would stay held.
                for (int button = 1; button < kButtons; ++button) {
                    if (buttonHeld_[button]) {
                        buttonHeld_[button] = false;
                        // The release goes through the queue like a real one, so a held on-screen
                        // control or UI press is let go as well.
                        pointerEvents_.push_back({PointerKind::Up, button, position_});
                    }
                }
            }
            break;
        default:
            break;
    }
}

// Replays the queued events in the order they came. Without an engine the UI calls are skipped,
// but the on-screen controls still get theirs.
void SdlKeyboardMouse::RunPointerEvents() {
    bool engine = Engine::TryCurrent() != nullptr;
    for (const PointerEvent& p : pointerEvents_) {
        int b = p.button;
        bool left = b == SDL_BUTTON_LEFT;
        switch (p.kind) {
            case PointerKind::Down:
                // On-screen controls have first claim on a left press. Once one takes it, the UI
                // isn't told and the press doesn't count as off the UI.
                if (left && controls_ &&
                    controls_->PointerDown(OnScreenControls::kMousePointer, p.position)) {
                    controlHoldsMouse_ = true;
                    offUi_[b] = false;
                    break;
                }
                // Every button gets this mark, because offUi rows may name any of them, though
                // only the left one presses the UI.
                offUi_[b] = !OnScreenControls::OnPressable(p.position);
                if (left && engine) {
                    Ui::PointerDown(p.position);
                }
                break;
            case PointerKind::Move:
                if (controlHoldsMouse_ && controls_) {
                    controls_->PointerMove(OnScreenControls::kMousePointer, p.position);
                }
                break;
            case PointerKind::Up:
                // HandleEvent has already set buttonTapped_ when this runs. The mark must be saved
                // before offUi_ is cleared, or a quick click on the game view would be lost: down
                // sets offUi_, up copies it to offUiTapped_ and clears it. The "or" keeps an
                // earlier tap from the same frame.
                if (buttonTapped_[b]) {
                    offUiTapped_[b] = offUiTapped_[b] || offUi_[b];
                }
                offUi_[b] = false;
                // The release goes to whichever side took the press, wherever the pointer is now.
                if (left && controlHoldsMouse_) {
                    controlHoldsMouse_ = false;
                    if (controls_) {
                        controls_->PointerUp(OnScreenControls::kMousePointer);
                    }
                } else if (left && engine) {
                    ReleasePointerOnUi(p.position);
                }
                break;
        }
    }
    pointerEvents_.clear();
}

void SdlKeyboardMouse::Poll(InputFrame& frame) {
    for (size_t i = 0; i < held_.size(); ++i) {
        if (!held_.test(i) && !tapped_.test(i) && !released_.test(i)) {
            continue;
        }
        auto s = static_cast<SDL_Scancode>(i);
        auto report = [&](KeyCode k, bool standIn) {
            if (k == KeyCode::None) {
                return;
            }
            // Such a key is never reported as held; it gives a single tap in the Poll that follows
            // its release.
            if (ActsOnRelease(k)) {
                if (released_.test(i)) {
                    frame.TapKey(k);
                }
                return;
            }
            // Held and tapped can both be true: down, up and down again between two Polls reports
            // both.
            if (held_.test(i)) {
                standIn ? frame.HoldKeyWithoutAxes(k) : frame.HoldKey(k);
            }
            if (tapped_.test(i)) {
                standIn ? frame.TapKeyWithoutAxes(k) : frame.TapKey(k);
            }
        };
        report(KeyFromScancode(s), false);
        for (const ControlBinding* alias : Aliases()) {
            if (alias->code == static_cast<int>(s)) {
                report(alias->key, alias->standIn);
            }
        }
    }

    // Has to run before the mouse rows below, which read the offUi_ and offUiTapped_ marks it
    // sets.
    RunPointerEvents();
    for (const ControlBinding& row : ControlMap()) {
        // Axis rows need nothing here: motion and wheel go into the frame through AddMouseDelta
        // and AddScroll below.
        if (!IsMouseRow(row) || row.effect == ControlEffect::Axis) {
            continue;
        }
        int b = row.code;
        // A row without offUi follows the button wherever it was pressed; one with offUi also
        // needs the press to have landed off the UI.
        bool held = buttonHeld_[b] && (!row.offUi || offUi_[b]);
        bool tapped = buttonTapped_[b] && (!row.offUi || offUiTapped_[b]);
        if (row.effect == ControlEffect::Key) {
            if (held) {
                row.standIn ? frame.HoldKeyWithoutAxes(row.key) : frame.HoldKey(row.key);
            }
            if (tapped) {
                row.standIn ? frame.TapKeyWithoutAxes(row.key) : frame.TapKey(row.key);
            }
        } else if (row.effect == ControlEffect::Button) {
            if (held) {
                frame.HoldButton(row.name);
            }
            if (tapped) {
                frame.TapButton(row.name);
            }
        }
    }

    // Before the first mouse event position_ is just its initial (0, 0), which would read as a
    // pointer in the bottom left corner.
    if (havePosition_) {
        frame.SetMousePosition(position_);
    }
    frame.AddMouseDelta(delta_);
    frame.AddScroll(scroll_);
    frame.AddText(text_);

    // Only per-frame state is cleared. held_, buttonHeld_ and offUi_ must survive, since they
    // describe presses that are still going on.
    tapped_.reset();
    released_.reset();
    downSincePoll_.reset();
    buttonDownSincePoll_.fill(false);
    buttonTapped_.fill(false);
    offUiTapped_.fill(false);
    delta_ = scroll_ = Vector2(0, 0);
    text_.clear();
    ApplyCursor();
}

void SdlKeyboardMouse::ApplyCursor() {
    Engine* engine = Engine::TryCurrent();
    InputSystem* input = engine ? engine->FindSystem<InputSystem>() : nullptr;
    // Returning before the applied values are updated means the request is tried again at the next
    // Poll.
    if (!input || !SDL_WasInit(SDL_INIT_VIDEO)) {
        return;
    }
    int lock = input->lockState == CursorLockMode::Locked ? 1 : 0;
    // appliedLock_ and appliedVisible_ start at -1, which matches neither 0 nor 1, so the first
    // pass always calls SDL; later passes do so only on a change.
    if (lock != appliedLock_) {
        appliedLock_ = lock;
        SDL_SetRelativeMouseMode(lock ? SDL_TRUE : SDL_FALSE);
    }
    int visible = input->cursorVisible ? 1 : 0;
    if (visible != appliedVisible_) {
        appliedVisible_ = visible;
        SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
    }
}

}  // namespace tf
