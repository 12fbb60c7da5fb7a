/*
 * Runs Devices through its life as a host would: start, attach to an engine, pass events, stop.
 * The engine's input and audio output show whether the devices are connected. Devices is static,
 * so both tests stop it before they end.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "DeviceFixture.h"
#include "audio/AudioSystem.h"
#include "devices/Devices.h"
#include "devices/SdlAudioOutput.h"

namespace tf::test {
namespace {

// The host starts the devices before its engine exists; they join the engine
// when it comes and leave it when stopped.
TEST(Devices, StartedBeforeTheEngineTheyFeedItOnceAttached) {
    // Set before Start, so that a sound device opens on machines without a sound card.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    Devices::Start(true);
    {
        Engine engine;
        Devices::Attach();
        EXPECT_NE(dynamic_cast<SdlAudioOutput*>(&engine.System<AudioSystem>().output()), nullptr);
        Devices::HandleEvent(KeyEvent(SDL_SCANCODE_U, true));
        engine.Frame(1 / 60.f);
        EXPECT_TRUE(Input::GetKey(KeyCode::U));

        // No key-up for U was ever sent, so stopping has to let go of it.
        Devices::Stop();
        engine.Frame(1 / 60.f);
        EXPECT_FALSE(Input::GetKey(KeyCode::U)) << "stopped devices hold nothing";
        // The engine still runs frames after the stop and needs an output, so a silent one takes
        // over.
        EXPECT_NE(dynamic_cast<SilentOutput*>(&engine.System<AudioSystem>().output()), nullptr);
        Devices::HandleEvent(KeyEvent(SDL_SCANCODE_W, true));
        engine.Frame(1 / 60.f);
        EXPECT_FALSE(Input::GetKey(KeyCode::W));
    }
    unsetenv("SDL_AUDIODRIVER");
}

TEST(Devices, HeadlessRunsGetNoDevices) {
    Engine engine;
    Devices::Start(false);
    Devices::HandleEvent(KeyEvent(SDL_SCANCODE_U, true));
    engine.Frame(1 / 60.f);
    EXPECT_FALSE(Input::GetKey(KeyCode::U));
    EXPECT_NE(dynamic_cast<SilentOutput*>(&engine.System<AudioSystem>().output()), nullptr);
    Devices::Stop();
}

}  // namespace
}  // namespace tf::test
