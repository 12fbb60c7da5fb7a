#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/Engine.h"
#include "host/ScriptRunner.h"

namespace tf {

class MemoryLog;
class RecordingControl;

// What else the loop serves besides the script.
struct LoopTools {
    RecordingControl* recording = nullptr;  // F9, and fixed frames while it records
    bool fixedFrames = false;               // frames of dt even in a window (a script's dt)
    MemoryLog* memory = nullptr;            // told of every frame played
};

// Runs frames of dt seconds (in a window: of the real time passed, unless
// the tools fix the frame time) until the script ends, frameLimit frames have
// run, the game quits or the process is asked to stop (SIGINT, SIGTERM, once
// CatchStopSignals ran). Without a script or limit it stops after
// unboundedFrames. The script's checks and clicks run before each frame and
// once more after the last, so a script can look at the game right after
// the frame in which it quit. Returns why it stopped, or "" when the script
// ended (or there is none and the limit was reached).
std::string RunFrames(Engine& engine, float dt, ScriptRunner* runner,
                      std::optional<int64_t> frameLimit, int64_t unboundedFrames,
                      const LoopTools* tools = nullptr);

// Turns SIGINT and SIGTERM into a clean stop of RunFrames.
void CatchStopSignals();

}  // namespace tf
