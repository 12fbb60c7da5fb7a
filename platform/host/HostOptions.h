#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <variant>

namespace tf {

// What the command line asks of the host.
struct HostOptions {
    bool headless = false;
    float dt = 1.f / 60.f;  // fixed frame time of a headless run, seconds
    std::string scene;      // a build-list name or a scene file; empty: build index 0
    std::optional<uint32_t> seed;
    std::string dataDir;
    std::string contentDir;
    std::optional<int64_t> frames;
    std::string script;
    std::string record;      // write what the player does as a bot script here
    bool inspector = false;  // open the inspector from the start
    bool events = false;     // print the stored analytics events and stop
    std::string memoryLog;   // write the process's memory use here every N frames
    int64_t memoryEveryFrames = 600;
};

// Exit statuses of the host.
enum HostExit : int {
    kExitOk = 0,
    kExitStepFailed = 1,
    kExitBadInput = 2,
};

// Reads the command line. Returns the options, or the exit status to leave
// with at once: 0 after --help (the help is written to out), 2 for a bad
// command line (one line to err says why).
std::variant<HostOptions, int> ParseCommandLine(int argc, const char* const* argv,
                                                std::ostream& out, std::ostream& err);

}  // namespace tf
