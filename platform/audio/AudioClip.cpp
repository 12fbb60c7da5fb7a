/*
 * Holds sound samples and reads them at fractional frames, and passes clips to and from a registry
 * keyed by name. LoadAsset gives the registry a callback that renders a recipe into a clip, while
 * Create builds one from finished samples and goes through Register.
 */
#include "audio/AudioClip.h"

#include <cmath>
#include <map>

#include "audio/SoundRecipe.h"
#include "core/AssetRegistry.h"

namespace tf {
namespace {
using Registry = AssetRegistry<AudioClip>;
}  // namespace

int AudioClip::frameCount() const {
    // Counts whole frames only: 7 samples in 2 channels make 3 frames. Zero channels gives 0
    // instead of a division by zero.
    return channels > 0 ? static_cast<int>(data.size() / static_cast<size_t>(channels)) : 0;
}

float AudioClip::length() const {
    return frequency > 0 ? static_cast<float>(frameCount()) / static_cast<float>(frequency) : 0.f;
}

float AudioClip::SampleAt(double frame, int channel) const {
    int frames = frameCount();
    if (frame < 0 || channel < 0 || channel >= channels || frames == 0) {
        return 0;
    }
    // Truncation equals rounding down here, because negative frames have already returned.
    auto i = static_cast<int64_t>(frame);
    if (i >= frames) {
        return 0;
    }
    float f = static_cast<float>(frame - static_cast<double>(i));
    // Samples are interleaved. In a stereo clip, frame 2.25 of channel 1 reads indices 5 and 7;
    // with 0.4 and 0.8 there, the result is 0.4 + 0.4 * 0.25 = 0.5.
    float a = data[static_cast<size_t>(i * channels + channel)];
    // The last frame has no successor, so it is held rather than read past the end.
    float b = i + 1 < frames ? data[static_cast<size_t>((i + 1) * channels + channel)] : a;
    return a + (b - a) * f;
}

Ref<AudioClip> AudioClip::LoadAsset(std::string_view name, std::string& error) {
    return Registry::Load(name, {"sounds", "sound", "audio"}, error,
                          [](const Json& doc, std::string n) {
                              RenderedSound sound = RenderSoundRecipe(doc);
                              auto clip = std::make_unique<AudioClip>();
                              clip->name = std::move(n);
                              // The rendered samples are taken as one channel, so one sample is
                              // one frame.
                              clip->channels = 1;
                              clip->frequency = sound.sampleRate;
                              clip->data = std::move(sound.samples);
                              return clip;
                          });
}

Ref<AudioClip> AudioClip::Find(std::string_view name) {
    return Registry::Find(name);
}

AudioClip& AudioClip::Create(std::string name, int channels, int frequency,
                             std::vector<float> data) {
    auto clip = std::make_unique<AudioClip>();
    clip->name = std::move(name);
    clip->channels = channels;
    clip->frequency = frequency;
    clip->data = std::move(data);
    return Register(std::move(clip));
}

AudioClip& AudioClip::Register(std::unique_ptr<AudioClip> clip) {
    return Registry::Register(std::move(clip));
}

void AudioClip::Unregister(std::string_view name) {
    Registry::Unregister(name);
}

void AudioClip::ClearRegistry() {
    Registry::Clear();
}

}  // namespace tf
