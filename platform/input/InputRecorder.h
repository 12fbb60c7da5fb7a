#pragma once

#include <vector>

#include "core/Engine.h"
#include "input/InputSystem.h"

namespace tf {

// Keeps what the player did in every frame while it records: one snapshot
// of the settled controls per frame, taken right after the input system
// sampled the devices, before anything of the frame runs.
class InputRecorder final : public EngineSystem {
public:
    static constexpr int kOrder = InputSystem::kOrder + 1;
    int Order() const override { return kOrder; }
    void SampleInput() override;

    // Starts afresh: the next frame is the recording's first.
    void Start();
    // Stops and hands over the frames recorded.
    std::vector<InputSystem::Snapshot> Stop();
    bool recording() const { return recording_; }
    size_t frameCount() const { return frames_.size(); }

private:
    bool recording_ = false;
    std::vector<InputSystem::Snapshot> frames_;
};

}  // namespace tf
