#pragma once

#include <memory>

#include "audio/AudioOutput.h"
#include "audio/Mixer.h"
#include "core/Engine.h"

namespace tf {

// The engine's sound: the mixer and its output. At the end of every frame
// the output takes the frame's stretch of mixed sound, then the voices move
// on by the frame's real time (Time::unscaledDeltaTime), so sound runs on
// while the game is slowed or stopped by the time scale. Starts silent; the
// host puts a device output in when it has one.
class AudioSystem : public EngineSystem {
public:
    AudioSystem() : output_(std::make_unique<SilentOutput>()) {}

    Mixer& mixer() { return mixer_; }
    const Mixer& mixer() const { return mixer_; }
    AudioOutput& output() { return *output_; }
    // Null puts the silent output back.
    void SetOutput(std::unique_ptr<AudioOutput> output);

    void FrameEnd() override;

private:
    Mixer mixer_;
    std::unique_ptr<AudioOutput> output_;
};

}  // namespace tf
