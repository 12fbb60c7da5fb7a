/*
 * Polls for the device in use and keeps the hint's wording in step with it. OnEnable and Update
 * both run Refresh, which takes the device from Current and the wording from TextFor, and writes
 * it to the Text on the same object.
 */
#include "game_flow/DeviceHintText.h"

#include "ui/Text.h"
#include "ui/TouchStick.h"

namespace tf {

void DeviceHintText::Reflect(TypeBuilder<DeviceHintText>& t) {
    TF_FIELD(t, keyboardText);
    TF_FIELD(t, gamepadText);
    TF_FIELD(t, touchText);
}
TF_REGISTER(DeviceHintText)

UsedDevice DeviceHintText::Current() {
    const UsedDevice used = Devices::lastUsed();
    if (used != UsedDevice::None) {
        return used;
    }
    return TouchControls::Shown() ? UsedDevice::Touch : UsedDevice::Keyboard;
}

// An empty game-controller or touch wording falls back to keyboardText, so a hint with one wording
// for every device fills only that field. The reference returned points into this component.
const std::string& DeviceHintText::TextFor(UsedDevice device) const {
    switch (device) {
        case UsedDevice::Gamepad:
            return gamepadText.empty() ? keyboardText : gamepadText;
        case UsedDevice::Touch:
            return touchText.empty() ? keyboardText : touchText;
        default:
            return keyboardText;
    }
}

void DeviceHintText::OnEnable() {
    Refresh();
}

void DeviceHintText::Update() {
    Refresh();
}

void DeviceHintText::Refresh() {
    auto* text = GetComponent<Text>();
    if (!text) {
        return;
    }
    const std::string& wanted = TextFor(Current());
    // Refresh runs every frame, so the widget is written only when the wording differs.
    if (text->text != wanted) {
        text->text = wanted;
    }
}

}  // namespace tf
