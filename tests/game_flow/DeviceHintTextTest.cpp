/*
 * Checks that DeviceHintText rewrites the Text beside it on a frame to suit the device used last,
 * going through the devices on a single object so that each change has to replace the previous
 * wording. With no device used yet it shows the keyboard text.
 */
#include <gtest/gtest.h>

#include "core/Core.h"
#include "devices/Devices.h"
#include "game_flow/DeviceHintText.h"
#include "ui/Text.h"

namespace tf {
namespace {

TEST(DeviceHintTextTest, TheHintNamesTheControlsOfTheDeviceUsedLast) {
    Engine engine;
    auto* go = GameObject::Create("Info");
    auto* text = go->AddComponent<Text>();
    auto* hint = go->AddComponent<DeviceHintText>();
    hint->keyboardText = "Press F to bite.";
    hint->gamepadText = "Press X to bite.";
    hint->touchText = "Tap the attack button to bite.";
    struct Case {
        UsedDevice device;
        const char* shown;
    } cases[] = {{UsedDevice::None, "Press F to bite."},  // no touch screen here
                 {UsedDevice::Gamepad, "Press X to bite."},
                 {UsedDevice::Touch, "Tap the attack button to bite."},
                 {UsedDevice::Keyboard, "Press F to bite."}};
    for (const Case& c : cases) {
        Devices::SetLastUsed(c.device);
        engine.Frame(1 / 60.f);
        EXPECT_EQ(text->text, c.shown);
    }
    // An empty wording must not blank the hint.
    hint->gamepadText.clear();
    Devices::SetLastUsed(UsedDevice::Gamepad);
    engine.Frame(1 / 60.f);
    EXPECT_EQ(text->text, "Press F to bite.") << "no wording of its own: the keyboard's";
    // The last device is static state that outlives this engine, so it is put back for later
    // tests.
    Devices::SetLastUsed(UsedDevice::None);
}

}  // namespace
}  // namespace tf
