#include "devices/SdlAudioOutput.h"

#include <algorithm>
#include <string>

#include "core/Log.h"
#include "devices/QuietStderr.h"

namespace tf {

std::unique_ptr<SdlAudioOutput> SdlAudioOutput::OpenDevice() {
    // The drivers' own complaints about a missing device stay off the
    // terminal; Open says it in one line.
    QuietStderr quiet;
    bool started = false;
    if (!SDL_WasInit(SDL_INIT_AUDIO)) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            return nullptr;
        }
        started = true;
    }
    SDL_AudioSpec want{};
    want.freq = kSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = kChannels;
    want.samples = 512;
    SDL_AudioSpec have{};
    // SDL converts float stereo to whatever the device takes; only its rate
    // is taken as the device gives it, so that nothing is resampled twice.
    SDL_AudioDeviceID device =
        SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device == 0) {
        if (started) {
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
        }
        return nullptr;
    }
    SDL_PauseAudioDevice(device, 0);
    Log::Info("audio: sound device open, " + std::to_string(have.freq) + " Hz stereo");
    return std::make_unique<SdlAudioOutput>(Opened{device, have.freq, started});
}

std::unique_ptr<AudioOutput> SdlAudioOutput::Open() {
    if (auto device = OpenDevice()) {
        return device;
    }
    Log::Info("audio: no sound device, playing silent");
    return std::make_unique<SilentOutput>();
}

SdlAudioOutput::SdlAudioOutput(const Opened& opened)
    : StreamOutput(opened.sampleRate, kChannels),
      device_(opened.device),
      ownsSubsystem_(opened.ownsSubsystem) {}

SdlAudioOutput::~SdlAudioOutput() {
    SDL_CloseAudioDevice(device_);
    if (ownsSubsystem_) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

uint32_t SdlAudioOutput::framesWaiting() const {
    return SDL_GetQueuedAudioSize(device_) / (sizeof(float) * kChannels);
}

void SdlAudioOutput::Write(std::span<const float> samples) {
    const size_t frameBytes = sizeof(float) * kChannels;
    size_t frames = samples.size() / kChannels;
    auto limit = static_cast<size_t>(kMaxQueueSeconds * sampleRate());
    size_t waiting = framesWaiting();
    size_t room = waiting < limit ? limit - waiting : 0;
    size_t take = std::min(frames, room);
    // Of a block that does not fit, the newest samples are kept: the queue
    // then ends where the mix stands now.
    size_t skip = frames - take;
    if (take > 0) {
        SDL_QueueAudio(device_, samples.data() + skip * kChannels,
                       static_cast<Uint32>(take * frameBytes));
    }
    queued_ += take;
    dropped_ += skip;
}

}  // namespace tf
