#include "host/HostLoop.h"

#include <csignal>

#include "core/Log.h"

namespace tf {
namespace {

volatile std::sig_atomic_t gStopSignal = 0;

void OnStopSignal(int) {
    gStopSignal = 1;
}

}  // namespace

void CatchStopSignals() {
    std::signal(SIGINT, OnStopSignal);
    std::signal(SIGTERM, OnStopSignal);
}

std::string RunFrames(Engine& engine, float dt, ScriptRunner* runner,
                      std::optional<int64_t> frameLimit, int64_t unboundedFrames) {
    for (int64_t frame = 0;; ++frame) {
        if (runner && !runner->Advance()) {
            return {};
        }
        if (engine.QuitRequested()) {
            return "the game quit";
        }
        if (gStopSignal) {
            Log::Info("host: stopped by a signal");
            return "the run was stopped by a signal";
        }
        if (frameLimit && frame >= *frameLimit) {
            return runner ? "the frame limit was reached" : "";
        }
        if (!runner && !frameLimit && frame >= unboundedFrames) {
            Log::Info("host: stopping after " + std::to_string(frame) +
                      " frames (no --frames or --script given)");
            return {};
        }
        engine.Frame(dt);
    }
}

}  // namespace tf
