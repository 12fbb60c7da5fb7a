/*
 * Builds SDL events by hand and passes them to the real device sources, so a test can drive Input
 * without a window or hardware. A test calls Send for its events and then Frame, after which Input
 * shows their effect; several events sent before one Frame arrive together. The keyboard and touch
 * sources share one OnScreenControls object, which the input system owns once the fixture is
 * built.
 */
#pragma once

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/Core.h"
#include "core/Settings.h"
#include "devices/OnScreenControls.h"
#include "devices/SdlGamepad.h"
#include "devices/SdlKeyboardMouse.h"
#include "devices/SdlTouch.h"
#include "input/Input.h"
#include "input/InputSystem.h"
#include "ui/Button.h"
#include "ui/Canvas.h"
#include "ui/Image.h"
#include "ui/RectTransform.h"
#include "ui/TouchStick.h"

namespace tf::test {

// SDL events as a window would deliver them.
inline SDL_Event KeyEvent(SDL_Scancode scancode, bool down, bool repeat = false) {
    // SDL_Event is a union; zeroing it leaves the fields not set below at zero rather than at
    // random values.
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.repeat = repeat ? 1 : 0;
    e.key.keysym.scancode = scancode;
    return e;
}

inline SDL_Event MouseButtonEvent(int button, bool down, int x, int y) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = static_cast<Uint8>(button);
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = x;
    e.button.y = y;
    return e;
}

// The motion is passed apart from the position, so a test can move the pointer without turning the
// camera.
inline SDL_Event MouseMotionEvent(int x, int y, int dx, int dy) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    e.motion.xrel = dx;
    e.motion.yrel = dy;
    return e;
}

// Position and motion are fractions of the window, from 0 to 1 with y down, as SDL reports
// fingers.
inline SDL_Event FingerEvent(Uint32 type, SDL_FingerID finger, float x, float y, float dx = 0,
                             float dy = 0) {
    SDL_Event e{};
    e.type = type;
    // The touch device is the same for all fingers, so only the finger id tells them apart.
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    e.tfinger.dx = dx;
    e.tfinger.dy = dy;
    return e;
}

// An engine with the device sources in its input system, on the 1920x1080
// reference screen, and helpers for a small canvas.
class DeviceFixture : public ::testing::Test {
protected:
    static constexpr float kDt = 1 / 60.f;

    DeviceFixture() {
        Screen::width = 1920;
        Screen::height = 1080;
        // Forces the on-screen controls to show, as no touch device is present in a test.
        Settings::Override("input.touchControls", "on");
        InputSystem& input = engine.System<InputSystem>();
        keyboard = static_cast<SdlKeyboardMouse*>(
            &input.AddSource(std::make_unique<SdlKeyboardMouse>(controls)));
        touch = static_cast<SdlTouch*>(&input.AddSource(std::make_unique<SdlTouch>(controls)));
        gamepad = static_cast<SdlGamepad*>(&input.AddSource(std::make_unique<SdlGamepad>()));
        input.AddSource(std::move(controlsOwned));
    }
    ~DeviceFixture() override {
        // Settings and the touch flag are static and outlive the fixture, so they are put back for
        // the next test.
        Settings::Reload();
        TouchControls::SetDeviceHasTouch(false);
    }

    void Send(const SDL_Event& e) {
        // All three sources get each event, so each has to ignore the kinds it does not handle.
        keyboard->HandleEvent(e);
        touch->HandleEvent(e);
        gamepad->HandleEvent(e);
    }
    void Frame() { engine.Frame(kDt); }

    GameObject* MakeCanvas() {
        GameObject* go = GameObject::Create("Canvas");
        go->AddComponent<RectTransform>();
        go->AddComponent<Canvas>();
        return go;
    }
    // An image whose rectangle is (x, y, w, h) in canvas space, bottom-left pivot.
    GameObject* MakeImage(const std::string& name, GameObject* parent, float x, float y, float w,
                          float h) {
        GameObject* go = GameObject::Create(name, &parent->transform());
        auto* r = go->AddComponent<RectTransform>();
        // With both anchors and the pivot at the bottom-left corner, the position is an offset
        // from the parent's corner and sizeDelta is the full size. Under a parent other than the
        // canvas, x and y count from that parent.
        r->anchorMin = r->anchorMax = {0, 0};
        r->pivot = {0, 0};
        r->anchoredPosition = {x, y};
        r->sizeDelta = {w, h};
        go->AddComponent<Image>();
        return go;
    }
    // SDL window coordinates (y down) of a screen point (y up).
    static int SdlY(float screenY) { return static_cast<int>(1080 - screenY); }

    Engine engine;
    std::unique_ptr<OnScreenControls> controlsOwned = std::make_unique<OnScreenControls>();
    // Must be declared after controlsOwned, from which it is set. It still points at the same
    // object after the constructor moves the ownership away.
    OnScreenControls* controls = controlsOwned.get();
    SdlKeyboardMouse* keyboard = nullptr;
    SdlTouch* touch = nullptr;
    SdlGamepad* gamepad = nullptr;
};

}  // namespace tf::test
