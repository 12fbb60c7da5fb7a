#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <span>

#include "audio/AudioOutput.h"

namespace tf {

// The sound device: float stereo samples queued on an SDL audio device.
// The queue is kept short (kMaxQueueSeconds, two to three frames) so that a
// sound starts within a frame or two of its Play; when the game falls behind
// the device (a long frame, a stall), the samples that do not fit are
// dropped rather than played late.
class SdlAudioOutput final : public StreamOutput {
public:
    static constexpr int kSampleRate = 48000;
    static constexpr int kChannels = 2;
    static constexpr double kMaxQueueSeconds = 0.05;

    // The device output, or the silent one (with one log line) when no sound
    // device opens: headless machines, CI. Starts SDL's audio as needed.
    static std::unique_ptr<AudioOutput> Open();
    // Only the device output; null when none opens.
    static std::unique_ptr<SdlAudioOutput> OpenDevice();

    // Made by OpenDevice only.
    struct Opened {
        SDL_AudioDeviceID device;
        int sampleRate;
        bool ownsSubsystem;
    };
    explicit SdlAudioOutput(const Opened& opened);
    ~SdlAudioOutput() override;
    SdlAudioOutput(const SdlAudioOutput&) = delete;
    SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

    // Sample frames handed to the device, and those dropped for a full queue.
    uint64_t framesQueued() const { return queued_; }
    uint64_t framesDropped() const { return dropped_; }
    // Sample frames waiting in the device queue now.
    uint32_t framesWaiting() const;

protected:
    void Write(std::span<const float> samples) override;

private:
    SDL_AudioDeviceID device_;
    bool ownsSubsystem_;
    uint64_t queued_ = 0;
    uint64_t dropped_ = 0;
};

}  // namespace tf
