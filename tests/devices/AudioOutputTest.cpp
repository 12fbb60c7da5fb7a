/*
 * Opens the SDL sound output under a chosen driver and checks both outcomes: a silent output with
 * one log line when no device opens, and a queue of limited length when one does. The driver must
 * be chosen before the output opens, because SDL reads the variable when its audio starts.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "audio/Mixer.h"
#include "core/Core.h"
#include "devices/SdlAudioOutput.h"

namespace tf::test {
namespace {

// Chooses SDL's audio driver for one test.
class AudioDriver {
public:
    explicit AudioDriver(const char* name) {
        // The old value is copied, since the setenv below may invalidate the pointer getenv
        // returned.
        if (const char* old = std::getenv("SDL_AUDIODRIVER")) {
            saved_ = old;
            hadOne_ = true;
        }
        setenv("SDL_AUDIODRIVER", name, 1);
    }
    ~AudioDriver() {
        if (hadOne_) {
            setenv("SDL_AUDIODRIVER", saved_.c_str(), 1);
        } else {
            unsetenv("SDL_AUDIODRIVER");
        }
    }

private:
    std::string saved_;
    // Tells a variable that was set but empty from one that was not set at all.
    bool hadOne_ = false;
};

TEST(SdlAudioOutput, WithoutADeviceItPlaysSilentAndSaysSo) {
    AudioDriver driver("no_such_driver");
    LogCapture cap;
    auto output = SdlAudioOutput::Open();
    ASSERT_NE(output, nullptr);
    EXPECT_NE(dynamic_cast<SilentOutput*>(output.get()), nullptr);
    EXPECT_EQ(cap.Count("audio: no sound device, playing silent"), 1u);
}

TEST(SdlAudioOutput, DummyDeviceTakesSamplesAndKeepsItsQueueShort) {
    AudioDriver driver("dummy");
    auto output = SdlAudioOutput::OpenDevice();
    ASSERT_NE(output, nullptr) << SDL_GetError();
    Mixer mixer;
    output->Pull(mixer, 0.02f);
    // At 48000 Hz, for example, 0.02 s is 960 frames; one frame of rounding is allowed.
    EXPECT_NEAR(static_cast<double>(output->framesQueued()), 0.02 * output->sampleRate(), 1.0);
    EXPECT_EQ(output->framesDropped(), 0u);

    // A stall of a second: the late part is dropped, not queued behind.
    output->Pull(mixer, 1.0f);
    auto limit = static_cast<uint32_t>(SdlAudioOutput::kMaxQueueSeconds * output->sampleRate());
    EXPECT_GT(output->framesDropped(), 0u);
    EXPECT_LE(output->framesWaiting(), limit);
}

}  // namespace
}  // namespace tf::test
