#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/Asset.h"

namespace tf {

// A sound as PCM: interleaved float samples in -1..1. Made from a recipe in
// content/sounds/<name>.json when first named, or built in code.
class AudioClip : public Asset {
public:
    int channels = 1;
    int frequency = 22050;    // sample frames per second
    std::vector<float> data;  // frameCount() * channels samples

    int frameCount() const;
    float length() const;  // seconds
    // One channel at a fractional frame, linearly interpolated; 0 outside the clip.
    float SampleAt(double frame, int channel) const;

    // The registry. Names map to content/sounds/<name>.json; a recipe is
    // rendered once and kept. Clips made in code replace a clip of the same
    // name (its Refs then read null).
    static Ref<AudioClip> LoadAsset(std::string_view name, std::string& error);
    static Ref<AudioClip> Find(std::string_view name);
    static AudioClip& Create(std::string name, int channels, int frequency,
                             std::vector<float> data);
    static AudioClip& Register(std::unique_ptr<AudioClip> clip);
    static void Unregister(std::string_view name);
    static void ClearRegistry();
};

}  // namespace tf
