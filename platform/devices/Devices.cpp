/*
 * Owns the input sources and the sound output of a run and connects them to whichever engine is
 * current. Start builds the sources and registers for window events, Attach hands the engine a
 * feed and an audio output, and Stop takes it apart in reverse. HandleEvent passes each SDL event
 * to the sources, which keep what they need until the engine polls the feed once a frame. All of
 * it hangs on one static Running record, with the event filter and the last used device kept
 * beside it.
 */
#include "devices/Devices.h"

#include <cstdlib>

#include <SDL.h>

#include <memory>

#include "audio/AudioSystem.h"
#include "core/Core.h"
#include "devices/OnScreenControls.h"
#include "devices/SdlAudioOutput.h"
#include "devices/SdlGamepad.h"
#include "devices/SdlKeyboardMouse.h"
#include "devices/SdlTouch.h"
#include "input/InputSystem.h"
#include "render/Window.h"
#include "ui/TouchStick.h"

namespace tf {
namespace {

// The order of the members matters: the keyboard and mouse and the touch source are given a
// pointer to controls, so it is built before them and destroyed after them.
struct Sources {
    OnScreenControls controls;
    SdlKeyboardMouse keyboardMouse{&controls};
    SdlTouch touch{&controls};
    SdlGamepad gamepad;
};

// What an engine's input system polls: every device in turn, the on-screen
// controls last so that a press the pointer devices hand them shows in the
// same frame. It shares the sources, so it stays valid whichever of the
// engine and the devices ends first.
class DeviceFeed final : public InputSource {
public:
    explicit DeviceFeed(std::shared_ptr<Sources> sources) : sources_(std::move(sources)) {}
    void Poll(InputFrame& frame) override {
        sources_->keyboardMouse.Poll(frame);
        sources_->touch.Poll(frame);
        sources_->gamepad.Poll(frame);
        sources_->controls.Poll(frame);
    }

private:
    std::shared_ptr<Sources> sources_;
};

struct Running {
    bool started = false;
    std::shared_ptr<Sources> sources;
    Engine* engine = nullptr;  // the engine fed, while it is current
    // Not owned: the input system gets the feed as a unique_ptr, and this pointer only serves to
    // name it to RemoveSource.
    InputSource* feed = nullptr;
    int handler = -1;
    // True only if Start itself brought the subsystem up, so that Stop does not shut down one that
    // someone else started.
    bool controllerSubsystem = false;
};

Devices::EventFilter gFilter = nullptr;

Running& State() {
    static Running running;
    return running;
}

// The stored engine may have ended already, so its pointer is only compared with the current one
// here and used only after they match.
bool Attached() {
    const Running& r = State();
    return r.engine && Engine::TryCurrent() == r.engine;
}

// Counts only direct devices, where the finger touches the picture; trackpads report as other
// types.
bool HasTouchScreen() {
    if (!SDL_WasInit(SDL_INIT_VIDEO)) {
        return false;
    }
    for (int i = 0; i < SDL_GetNumTouchDevices(); ++i) {
        if (SDL_GetTouchDeviceType(SDL_GetTouchDevice(i)) == SDL_TOUCH_DEVICE_DIRECT) {
            return true;
        }
    }
    return false;
}

// Passes both sizes because they differ on high-density displays, where a 1280x720 window may have
// 2560x1440 drawable pixels, while SDL reports the mouse in window units.
void FitWindow(SdlKeyboardMouse& km) {
    Window* w = Window::Instance();
    if (!w || !w->sdlWindow()) {
        return;
    }
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(w->sdlWindow(), &width, &height);
    km.SetWindowSize(
        Vector2(static_cast<float>(width), static_cast<float>(height)),
        Vector2(static_cast<float>(w->drawableWidth()), static_cast<float>(w->drawableHeight())));
}

}  // namespace

void Devices::Start(bool window) {
    // Makes a second Start a restart instead of a second set of handlers and sources; Start(false)
    // therefore amounts to a Stop.
    Stop();
    if (!window) {
        return;
    }
    Running& r = State();
    r.started = true;
    if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER)) {
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) {
            r.controllerSubsystem = true;
        } else {
            Log::Warning(std::string("input: no game controller support: ") + SDL_GetError());
        }
    }
    TouchControls::SetDeviceHasTouch(HasTouchScreen());
    // Must come before the event handler is registered, because HandleEvent uses the sources
    // without checking them once started is set.
    r.sources = std::make_shared<Sources>();
    FitWindow(r.sources->keyboardMouse);
    SDL_StartTextInput();
    r.handler = Window::AddEventHandler([](const SDL_Event& e) { Devices::HandleEvent(e); });
    Attach();
}

// Called for every event, so it returns at once when there is nothing to do. When another engine
// has become current, it gets a new feed over the same sources.
void Devices::Attach() {
    Running& r = State();
    Engine* engine = Engine::TryCurrent();
    if (!r.started || !engine || Attached()) {
        return;
    }
    r.engine = engine;
    r.feed = &engine->System<InputSystem>().AddSource(std::make_unique<DeviceFeed>(r.sources));
    engine->System<AudioSystem>().SetOutput(SdlAudioOutput::Open());
}

void Devices::Stop() {
    Running& r = State();
    if (!r.started) {
        return;
    }
    if (r.handler >= 0) {
        Window::RemoveEventHandler(r.handler);
    }
    if (Attached()) {
        r.engine->System<InputSystem>().RemoveSource(*r.feed);
        r.engine->System<AudioSystem>().SetOutput(nullptr);
    }
    // Closed by hand because a feed in an engine that is not current may still share the sources,
    // so the reset need not destroy them, and the controllers have to be closed before their
    // subsystem quits.
    r.sources->gamepad.CloseAll();
    r.sources.reset();
    if (r.controllerSubsystem) {
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
    r = Running();
}

bool Devices::started() {
    return State().started;
}

namespace {
UsedDevice lastUsedDevice = UsedDevice::None;

// Mouse presses and the wheel count as Keyboard, since the two are used together. Releases and
// plain mouse motion give None and leave the last device as it was.
UsedDevice DeviceOf(const SDL_Event& e) {
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEWHEEL:
            return UsedDevice::Keyboard;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERAXISMOTION:
            return UsedDevice::Gamepad;
        case SDL_FINGERDOWN:
            return UsedDevice::Touch;
        default:
            return UsedDevice::None;
    }
}
}  // namespace

UsedDevice Devices::lastUsed() {
    return lastUsedDevice;
}

void Devices::SetLastUsed(UsedDevice device) {
    lastUsedDevice = device;
}

void Devices::HandleEvent(const SDL_Event& e) {
    Running& r = State();
    if (!r.started || (gFilter && gFilter(e))) {
        return;
    }
    // A resting stick drifts a little: only a real push counts as using it.
    if (e.type != SDL_CONTROLLERAXISMOTION || std::abs(e.caxis.value) > 12000) {
        // The limit of 12000 is about 0.37 of full tilt, above the stick's dead zone of 0.2, so a
        // gentle push can steer without changing the last used device.
        if (UsedDevice used = DeviceOf(e); used != UsedDevice::None) {
            // Touch screens also send mouse events for each touch.
            const bool mouseFromTouch =
                (e.type == SDL_MOUSEBUTTONDOWN && e.button.which == SDL_TOUCH_MOUSEID);
            if (!mouseFromTouch) {
                lastUsedDevice = used;
            }
        }
    }
    Attach();
    r.sources->keyboardMouse.HandleEvent(e);
    r.sources->touch.HandleEvent(e);
    r.sources->gamepad.HandleEvent(e);
}

void Devices::SetEventFilter(EventFilter filter) {
    gFilter = filter;
}

// Null before a Start with a window and after Stop, like the three below; ask again instead of
// keeping the pointer.
SdlKeyboardMouse* Devices::keyboardMouse() {
    return State().sources ? &State().sources->keyboardMouse : nullptr;
}

SdlTouch* Devices::touch() {
    return State().sources ? &State().sources->touch : nullptr;
}

SdlGamepad* Devices::gamepad() {
    return State().sources ? &State().sources->gamepad : nullptr;
}

OnScreenControls* Devices::onScreenControls() {
    return State().sources ? &State().sources->controls : nullptr;
}

}  // namespace tf
