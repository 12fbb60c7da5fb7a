/*
 * Keeps an output in place at all times, so FrameEnd can pull from it without a null check.
 */
#include "audio/AudioSystem.h"

#include "core/Time.h"

namespace tf {

void AudioSystem::SetOutput(std::unique_ptr<AudioOutput> output) {
    output_ = output ? std::move(output) : std::make_unique<SilentOutput>();
}

void AudioSystem::FrameEnd() {
    output_->Pull(mixer_, Time::unscaledDeltaTime);
    mixer_.Advance(Time::unscaledDeltaTime);
}

}  // namespace tf
