/*
 * Converts frame times into whole blocks of mixed samples for an output with a fixed rate.
 */
#include "audio/AudioOutput.h"

#include <algorithm>
#include <cmath>

#include "audio/Mixer.h"

namespace tf {

StreamOutput::StreamOutput(int sampleRate, int channels)
    : sampleRate_(std::max(1, sampleRate)), channels_(std::clamp(channels, 1, 2)) {}

void StreamOutput::Pull(const Mixer& mixer, float seconds) {
    // At 22050 Hz, a frame of 0.25 s needs 5512.5 sample frames: the first pull takes 5512 and the
    // next 5513, so no drift builds up.
    pending_ += static_cast<double>(std::max(0.f, seconds)) * sampleRate_;
    auto frames = static_cast<size_t>(std::floor(pending_));
    if (frames == 0) {
        return;
    }
    pending_ -= static_cast<double>(frames);
    block_.resize(frames * static_cast<size_t>(channels_));
    mixer.Mix(block_, channels_, sampleRate_);
    Write(block_);
}

}  // namespace tf
