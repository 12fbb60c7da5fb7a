#include "audio/AudioClip.h"

#include <cmath>
#include <map>

#include "audio/SoundRecipe.h"
#include "core/Content.h"

namespace tf {
namespace {
using Registry = std::map<std::string, std::unique_ptr<AudioClip>, std::less<>>;
Registry& Clips() {
    static Registry clips;
    return clips;
}

std::string_view StripJson(std::string_view name) {
    constexpr std::string_view ext = ".json";
    if (name.size() > ext.size() && name.substr(name.size() - ext.size()) == ext) {
        name.remove_suffix(ext.size());
    }
    return name;
}
}  // namespace

int AudioClip::frameCount() const {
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
    auto i = static_cast<int64_t>(frame);
    if (i >= frames) {
        return 0;
    }
    float f = static_cast<float>(frame - static_cast<double>(i));
    float a = data[static_cast<size_t>(i * channels + channel)];
    float b = i + 1 < frames ? data[static_cast<size_t>((i + 1) * channels + channel)] : a;
    return a + (b - a) * f;
}

Ref<AudioClip> AudioClip::LoadAsset(std::string_view name, std::string& error) {
    name = StripJson(name);
    if (auto found = Find(name)) {
        return found;
    }
    if (name.empty()) {
        error = "audio: an empty sound name";
        return nullptr;
    }
    std::string file = "sounds/" + std::string(name) + ".json";
    std::string readError;
    auto text = Content::ReadText(file, &readError);
    if (!text) {
        error = "audio: sound \"" + std::string(name) + "\": " + readError;
        return nullptr;
    }
    try {
        RenderedSound sound = RenderSoundRecipe(Json::parse(*text));
        return &Create(std::string(name), 1, sound.sampleRate, std::move(sound.samples));
    } catch (const LoadError& e) {
        error = "audio: " + file + ": " + e.what();
    } catch (const Json::exception& e) {
        error = "audio: " + file + ": " + e.what();
    }
    return nullptr;
}

Ref<AudioClip> AudioClip::Find(std::string_view name) {
    auto& clips = Clips();
    auto it = clips.find(StripJson(name));
    return it == clips.end() ? nullptr : Ref<AudioClip>(it->second.get());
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
    auto& slot = Clips()[clip->name];
    slot = std::move(clip);
    return *slot;
}

void AudioClip::Unregister(std::string_view name) {
    auto& clips = Clips();
    if (auto it = clips.find(name); it != clips.end()) {
        clips.erase(it);
    }
}

void AudioClip::ClearRegistry() {
    Clips().clear();
}

}  // namespace tf
