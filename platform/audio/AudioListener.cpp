/*
 * Keeps the master volume and pause flag in statics, along with the listener that enabled itself
 * last. Reset is hooked to the engine reset, so these values do not leak into the next engine.
 */
#include "audio/AudioListener.h"

#include <algorithm>
#include <cmath>

#include "core/EngineStatics.h"
#include "core/GameObject.h"

namespace tf {

void AudioListener::Reset() {
    pause = false;
    volume_ = 1;
    active_ = nullptr;
}

void AudioListener::Reflect(TypeBuilder<AudioListener>&) {}
TF_REGISTER(AudioListener)

void AudioListener::SetVolume(float value) {
    // std::clamp would let NaN through, so it becomes silence first.
    volume_ = std::isnan(value) ? 0.f : std::clamp(value, 0.f, 1.f);
}

void AudioListener::OnEnable() {
    active_ = this;
}

void AudioListener::OnDisable() {
    // An older listener being disabled must not clear a newer one that has taken over.
    if (active_ == this) {
        active_ = nullptr;
    }
}

}  // namespace tf

TF_ENGINE_RESET(&tf::AudioListener::Reset)
