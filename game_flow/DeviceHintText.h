#pragma once

#include <string>

#include "core/Core.h"
#include "devices/Devices.h"

namespace tf {

// A hint that speaks of the device in the player's hands: its text widget
// shows the keyboard, game-controller or touch wording, following the device
// used last (before any input: touch when the on-screen controls show,
// else the keyboard).
class DeviceHintText : public Behaviour {
public:
    TF_COMPONENT(DeviceHintText, Behaviour)

    std::string keyboardText;
    std::string gamepadText;
    std::string touchText;

    // The device whose wording shows now.
    static UsedDevice Current();
    const std::string& TextFor(UsedDevice device) const;

    void OnEnable() override;
    void Update() override;

private:
    void Refresh();
};

}  // namespace tf
