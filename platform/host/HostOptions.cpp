/*
 * Binds each command-line option to a field of HostOptions, lets CLI11 parse into them, then
 * checks ranges and combinations. Options not given keep the defaults of the struct. The checks
 * run in order and the first that fails writes its line to err and ends the parse.
 */
#include "host/HostOptions.h"

#include <cmath>

#include <CLI/CLI.hpp>

namespace tf {

std::variant<HostOptions, int> ParseCommandLine(int argc, const char* const* argv,
                                                std::ostream& out, std::ostream& err) {
    HostOptions o;
    CLI::App app("Tidefang: a shark action game", "tidefang");
    app.add_flag("--headless", o.headless,
                 "Run without a window or audio device, at a fixed frame time");
    app.add_option("--dt", o.dt, "Frame time of a headless run in seconds (default 1/60)");
    app.add_option("--scene", o.scene, "Start at a scene of the build list or a scene file");
    // An optional stays empty when the option is absent, so a seed of 0 differs from no seed.
    app.add_option("--seed", o.seed, "Seed of the random generator, for repeatable runs");
    app.add_option("--data-dir", o.dataDir, "Folder for preferences, saves and the log");
    app.add_option("--content", o.contentDir, "Content folder (scenes, prefabs, build list)");
    app.add_option("--frames", o.frames, "Stop after this many frames");
    app.add_option("--script", o.script, "Play a bot script (JSON)");
    app.add_option("--record", o.record,
                   "Record what the player does as a bot script (JSON) into this file");
    app.add_flag("--inspector", o.inspector, "Open the inspector (F2) from the start");
    app.add_flag("--events", o.events,
                 "Print the stored analytics events as JSON lines (oldest first) and exit");
    app.add_option("--memory-log", o.memoryLog,
                   "Write the resident and live-heap memory every N frames into this file");
    // The option is kept because its count tells a given value from the default 600, which the
    // check below must let through without --memory-log.
    auto* every = app.add_option("--memory-every-frames", o.memoryEveryFrames,
                                 "Frames between two samples of --memory-log (default 600)");
    // CallForHelp derives from ParseError in CLI11, so it has to be caught first; otherwise --help
    // would end with kExitBadInput.
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        out << app.help();
        return kExitOk;
    } catch (const CLI::ParseError& e) {
        err << "tidefang: " << e.what() << " (see --help)\n";
        return kExitBadInput;
    }
    // Checked here rather than by the parser: a value too small for a float reads as 0.
    // From a millisecond to a second: a frame time far outside makes game
    // time stand still or leap past every timer.
    if (!(o.dt >= 1e-3 && o.dt <= 1.0)) {
        err << "tidefang: --dt: expected a frame time from 0.001 to 1 seconds (see --help)\n";
        return kExitBadInput;
    }
    if (!o.record.empty() && !o.script.empty()) {
        err << "tidefang: --record and --script cannot be used together: a replay is not "
               "recorded again (see --help)\n";
        return kExitBadInput;
    }
    if (every->count() > 0 && (o.memoryLog.empty() || o.memoryEveryFrames < 1)) {
        err << "tidefang: --memory-every-frames: expected a number of frames >= 1 beside "
               "--memory-log (see --help)\n";
        return kExitBadInput;
    }
    // 0 is accepted: RunFrames then reaches its limit before it plays a frame.
    if (o.frames && *o.frames < 0) {
        err << "tidefang: --frames: expected a number of frames >= 0 (see --help)\n";
        return kExitBadInput;
    }
    return o;
}

}  // namespace tf
