#pragma once

#include <span>
#include <vector>

namespace tf {

class Mixer;

// Where mixed sound goes. Once a frame, before the voices move on, the audio
// system hands the output the mixer and the stretch of real time the frame
// covers; the output takes as many samples as that stretch needs (or none).
// Either way the voices advance the same, so headless runs keep the same state.
class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    virtual void Pull(const Mixer& mixer, float seconds) = 0;
};

// No device: takes nothing.
class SilentOutput final : public AudioOutput {
public:
    void Pull(const Mixer&, float) override {}
};

// An output that wants a steady stream at a fixed rate (a sound device's
// queue, a recorder): it turns frame times into whole sample frames, carrying
// the fractions over, and hands each block to Write.
class StreamOutput : public AudioOutput {
public:
    StreamOutput(int sampleRate, int channels);
    void Pull(const Mixer& mixer, float seconds) override;
    int sampleRate() const { return sampleRate_; }
    int channels() const { return channels_; }

protected:
    // Interleaved samples, channels() per frame.
    virtual void Write(std::span<const float> samples) = 0;

private:
    int sampleRate_;
    int channels_;
    double pending_ = 0;
    std::vector<float> block_;
};

}  // namespace tf
