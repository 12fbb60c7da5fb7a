#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/Engine.h"
#include "host/ScriptRunner.h"

namespace tf {

// Runs frames of dt seconds until the script ends, frameLimit frames have
// run, the game quits or the process is asked to stop (SIGINT, SIGTERM, once
// CatchStopSignals ran). Without a script or limit it stops after
// unboundedFrames. The script's checks and clicks run before each frame and
// once more after the last, so a script can look at the game right after
// the frame in which it quit. Returns why it stopped, or "" when the script
// ended (or there is none and the limit was reached).
std::string RunFrames(Engine& engine, float dt, ScriptRunner* runner,
                      std::optional<int64_t> frameLimit, int64_t unboundedFrames);

// Turns SIGINT and SIGTERM into a clean stop of RunFrames.
void CatchStopSignals();

}  // namespace tf
