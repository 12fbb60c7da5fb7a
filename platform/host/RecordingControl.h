#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "host/Recording.h"

namespace tf {

// The host's side of recording: the recording --record asks for, which
// runs from the first frame to the end of the run, and F9, which starts a
// recording into the data folder (the current scene starts over under a
// fresh seed, so that the recording replays exactly) and stops it again.
// Frames run at the fixed frame time while a recording runs, in a window too.
class RecordingControl {
public:
    explicit RecordingControl(float dt) : dt_(dt) {}
    ~RecordingControl();
    RecordingControl(const RecordingControl&) = delete;
    RecordingControl& operator=(const RecordingControl&) = delete;

    // Starts recording the scene just loaded under the seed it was loaded with.
    void Start(std::filesystem::path file, std::string scene, uint32_t seed);
    // F9, between frames.
    void HandleKeys();
    // Writes the recording under way, if any.
    void Finish();
    bool active() const { return recording_ != nullptr; }

    // The scene the running game shows, as the host or a script names it.
    static std::string ActiveSceneName();

private:
    float dt_;
    std::unique_ptr<Recording> recording_;
};

}  // namespace tf
