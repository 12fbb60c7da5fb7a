/*
 * Appends one settled snapshot per frame while recording, from Start until Stop moves the
 * collected frames out to the caller.
 */
#include "input/InputRecorder.h"

namespace tf {

void InputRecorder::SampleInput() {
    if (recording_) {
        frames_.push_back(Engine::Current().System<InputSystem>().TakeSnapshot());
    }
}

void InputRecorder::Start() {
    frames_.clear();
    recording_ = true;
}

std::vector<InputSystem::Snapshot> InputRecorder::Stop() {
    recording_ = false;
    return std::move(frames_);
}

}  // namespace tf
