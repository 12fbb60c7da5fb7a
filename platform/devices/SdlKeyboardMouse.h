#pragma once

#include <SDL.h>

#include <array>
#include <bitset>
#include <string>
#include <vector>

#include "core/Math.h"
#include "input/InputSource.h"

namespace tf {

class OnScreenControls;

// The keyboard and mouse of the game window, from its SDL events. Every key
// reads as itself, plus what the control map adds (F also holds A, the
// attack); Escape acts when released (see ActsOnRelease). A key that goes
// down and up between two frames is reported as a tap. Typed text goes to
// the input string ('\b' for each backspace, key repeats included).
//
// The mouse position is in screen pixels with the origin at the bottom left:
// SDL's window coordinates scaled to the drawable size and flipped with
// Screen::height. Motion is reported with y upwards, the wheel in notches.
// The left button presses the UI through Ui::PointerDown/PointerUp (or
// holds an on-screen control); a left press that lands on no button (the
// game view) also holds the attack key. The cursor lock and visibility the game asks for (Cursor)
// are applied to the window.
class SdlKeyboardMouse final : public InputSource {
public:
    explicit SdlKeyboardMouse(OnScreenControls* controls = nullptr);

    // Keyboard, text, mouse and window-size events; anything else is ignored.
    void HandleEvent(const SDL_Event& event);
    void Poll(InputFrame& frame) override;

    // The window's size in SDL window coordinates and its drawable size in
    // pixels (they differ on high-density screens). Window-size events set it
    // too; until then both are taken to agree.
    void SetWindowSize(Vector2 window, Vector2 drawable);
    // An SDL window coordinate as a screen point (pixels, origin bottom left).
    Vector2 ToScreen(float x, float y) const;

    // The key an SDL scancode is, or None for keys the game has no name for.
    static KeyCode KeyFromScancode(SDL_Scancode scancode);

private:
    enum class PointerKind { Down, Move, Up };
    struct PointerEvent {
        PointerKind kind;
        int button;  // SDL button number
        Vector2 position;
    };
    static constexpr int kButtons = 6;  // SDL buttons 1..5

    void HandleKey(const SDL_KeyboardEvent& key);
    void RunPointerEvents();
    void ApplyCursor();

    OnScreenControls* controls_;
    std::bitset<SDL_NUM_SCANCODES> held_;
    std::bitset<SDL_NUM_SCANCODES> tapped_;
    std::bitset<SDL_NUM_SCANCODES> released_;
    std::bitset<SDL_NUM_SCANCODES> downSincePoll_;
    std::array<bool, kButtons> buttonHeld_{};
    std::array<bool, kButtons> buttonDownSincePoll_{};
    std::array<bool, kButtons> buttonTapped_{};
    // Whether the press of each button landed on no UI (for the map's offUi rows).
    std::array<bool, kButtons> offUi_{};
    std::array<bool, kButtons> offUiTapped_{};
    std::vector<PointerEvent> pointerEvents_;
    bool controlHoldsMouse_ = false;
    bool havePosition_ = false;
    Vector2 position_{0, 0};
    Vector2 delta_{0, 0};
    Vector2 scroll_{0, 0};
    std::string text_;
    Vector2 scale_{1, 1};
    int appliedLock_ = -1;
    int appliedVisible_ = -1;
};

}  // namespace tf
