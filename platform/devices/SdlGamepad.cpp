/*
 * Turns SDL controller events into per-pad state and, at each poll, into virtual keys, buttons and
 * axes. HandleEvent opens and closes pads and records axis values and button changes by SDL
 * instance id; Poll then walks the control table for each pad and applies the rows of the gamepad.
 * Button changes are remembered between polls, so a press shorter than a frame is not lost.
 */
#include "devices/SdlGamepad.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/Log.h"
#include "devices/ControlMap.h"

namespace tf {

SdlGamepad::~SdlGamepad() {
    CloseAll();
}

void SdlGamepad::CloseAll() {
    for (Pad& p : pads_) {
        if (p.controller) {
            SDL_GameControllerClose(p.controller);
        }
    }
    pads_.clear();
}

// Rescales what lies beyond the dead zone to 0..1, so that the value grows from 0 at its edge
// instead of jumping to 0.2: a tilt of 0.6 gives (0.6 - 0.2) / 0.8 = 0.5. The clamp is for the raw
// minimum, -32768, which would come out just below -1.
float SdlGamepad::StickValue(int16_t raw) {
    float v = std::clamp(static_cast<float>(raw) / 32767.f, -1.f, 1.f);
    float magnitude = std::fabs(v);
    if (magnitude < kStickDeadZone) {
        return 0;
    }
    return std::copysign((magnitude - kStickDeadZone) / (1 - kStickDeadZone), v);
}

float SdlGamepad::TriggerValue(int16_t raw) {
    return std::clamp(static_cast<float>(raw) / 32767.f, 0.f, 1.f);
}

// Makes an entry for an unknown id, so events are recorded even if they come before the pad is
// opened. The reference holds only until pads_ next grows or shrinks.
SdlGamepad::Pad& SdlGamepad::PadFor(SDL_JoystickID id) {
    for (Pad& p : pads_) {
        if (p.id == id) {
            return p;
        }
    }
    pads_.push_back({});
    pads_.back().id = id;
    return pads_.back();
}

void SdlGamepad::Open(int deviceIndex) {
    SDL_GameController* c = SDL_GameControllerOpen(deviceIndex);
    if (!c) {
        Log::Warning(std::string("input: cannot open game controller: ") + SDL_GetError());
        return;
    }
    // The added event carries a device index, while the other events carry the instance id, so
    // pads are filed under the id.
    SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
    Pad& pad = PadFor(id);
    // SDL counts how often a controller is opened, so closing here gives back only the extra open
    // and the pad goes on working.
    if (pad.controller) {
        SDL_GameControllerClose(c);  // already open under this id
        return;
    }
    pad.controller = c;
    const char* name = SDL_GameControllerName(c);
    Log::Info(std::string("input: game controller connected: ") + (name ? name : "unnamed"));
}

// Erasing the entry also drops its held buttons and tilted sticks, so nothing stays pressed after
// a pad is unplugged.
void SdlGamepad::Close(SDL_JoystickID id) {
    auto it = std::find_if(pads_.begin(), pads_.end(), [&](const Pad& p) { return p.id == id; });
    if (it == pads_.end()) {
        return;
    }
    if (it->controller) {
        SDL_GameControllerClose(it->controller);
        Log::Info("input: game controller disconnected");
    }
    pads_.erase(it);
}

void SdlGamepad::HandleEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_CONTROLLERDEVICEADDED:
            Open(e.cdevice.which);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            Close(e.cdevice.which);
            break;
        case SDL_CONTROLLERAXISMOTION:
            if (e.caxis.axis < SDL_CONTROLLER_AXIS_MAX) {
                PadFor(e.caxis.which).axes[e.caxis.axis] = e.caxis.value;
            }
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            if (e.cbutton.button >= SDL_CONTROLLER_BUTTON_MAX) {
                break;
            }
            Pad& pad = PadFor(e.cbutton.which);
            size_t b = e.cbutton.button;
            if (e.type == SDL_CONTROLLERBUTTONDOWN) {
                pad.held.set(b);
                pad.downSincePoll.set(b);
            } else {
                pad.held.reset(b);
                pad.released.set(b);
                // Marks a tap only when press and release both fall between two polls. A button
                // already seen as held has had this bit cleared by Poll, so letting it go adds no
                // second press.
                if (pad.downSincePoll.test(b)) {
                    pad.tapped.set(b);
                }
            }
            break;
        }
        default:
            break;
    }
}

namespace {

// Applies one row to the frame. A quick press of X arrives with held false and tapped true and
// becomes a single TapKeyWithoutAxes of A.
void Hold(InputFrame& frame, const ControlBinding& row, bool held, bool tapped, bool released) {
    if (row.effect == ControlEffect::Key) {
        auto hold = row.standIn ? &InputFrame::HoldKeyWithoutAxes : &InputFrame::HoldKey;
        auto tap = row.standIn ? &InputFrame::TapKeyWithoutAxes : &InputFrame::TapKey;
        // Such keys ignore held and tapped and tap once on release, so Start gives Escape when it
        // is let go.
        if (ActsOnRelease(row.key)) {
            if (released) {
                (frame.*tap)(row.key);
            }
            return;
        }
        if (held) {
            (frame.*hold)(row.key);
        }
        if (tapped) {
            (frame.*tap)(row.key);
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

}  // namespace

void SdlGamepad::Poll(InputFrame& frame) {
    for (Pad& pad : pads_) {
        for (const ControlBinding& row : ControlMap()) {
            if (row.device != ControlDevice::Gamepad || row.code < 0) {
                continue;
            }
            if (row.code >= ControlBinding::kGamepadAxis) {
                int axis = row.code - ControlBinding::kGamepadAxis;
                if (axis >= SDL_CONTROLLER_AXIS_MAX) {
                    continue;
                }
                int16_t raw = pad.axes[static_cast<size_t>(axis)];
                if (row.effect == ControlEffect::Axis) {
                    // A resting stick gives 0 and writes nothing, leaving the axis to the other
                    // sources and pads.
                    if (float v = StickValue(raw) * row.scale; v != 0) {
                        frame.SetAxis(row.name, v);
                    }
                } else {
                    // A trigger has only a level, so it reports neither taps nor releases; a key
                    // that acts on release would get nothing from a trigger row.
                    Hold(frame, row, TriggerValue(raw) > kTriggerThreshold, false, false);
                }
            } else if (row.code < SDL_CONTROLLER_BUTTON_MAX) {
                auto b = static_cast<size_t>(row.code);
                Hold(frame, row, pad.held.test(b), pad.tapped.test(b), pad.released.test(b));
            }
        }
        // Cleared only after all rows have read them, as several rows may share a button. The held
        // bits stay, since SDL sends no further event while a button is kept down.
        pad.downSincePoll.reset();
        pad.tapped.reset();
        pad.released.reset();
    }
}

}  // namespace tf
