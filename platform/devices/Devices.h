#pragma once

union SDL_Event;

namespace tf {

class OnScreenControls;
class SdlGamepad;
class SdlKeyboardMouse;
class SdlTouch;

// The input and sound devices of a run. With a window, Start takes the
// window's SDL events and makes the keyboard and mouse, touch screen, game
// controller and on-screen control sources; they feed the current engine's
// input system, and the sound device (silent when none opens) becomes its
// audio output. Without a window (headless runs) nothing is made: the bot
// script drives the input and the sound stays silent.
//
// Start may come before the engine exists: the devices join the current
// engine when Attach is called, or at the first window event that finds it.
// Stop undoes it all; an engine that ends first takes its part with it.
// The kind of device the player used last, so screens can name its controls.
enum class UsedDevice { None, Keyboard, Gamepad, Touch };

class Devices {
public:
    // What the last input event came from; None before any (and headless).
    static UsedDevice lastUsed();
    static void SetLastUsed(UsedDevice device);

    static void Start(bool window);
    static void Stop();
    static bool started();
    // Joins the current engine now, if there is one and it has not got the
    // devices yet. The host calls it once its engine exists.
    static void Attach();

    // Routes one SDL event to the sources; the window calls it for every
    // event while the devices run (tests may call it directly).
    static void HandleEvent(const SDL_Event& event);
    // Events the filter claims (a tool's panel under the pointer) do not
    // reach the game; null lets every event through.
    using EventFilter = bool (*)(const SDL_Event& event);
    static void SetEventFilter(EventFilter filter);

    // The sources, null when stopped or without a window.
    static SdlKeyboardMouse* keyboardMouse();
    static SdlTouch* touch();
    static SdlGamepad* gamepad();
    static OnScreenControls* onScreenControls();
};

}  // namespace tf
