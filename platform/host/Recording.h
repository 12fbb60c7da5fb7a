#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "core/JsonPath.h"
#include "input/InputSystem.h"

namespace tf {

// Recorded play as a bot script. Each frame's controls become the steps
// that change them ({"axis": ..., "hold": true}, {"key": ..., "hold": ...},
// {"click": path}) followed by {"frames": n} for the frames in which nothing
// changed; a key held on its own for a while reads as {"key": k, "seconds": s}
// (or "press" for one frame). The keys of the tools themselves (F2, F9) are
// left out, so a replay does not start a recording or open the inspector.
Json StepsFromFrames(const std::vector<InputSystem::Snapshot>& frames, float dt);

// Checks that hold the game's state now: the position of the player (the
// object tagged "Player", else the shark the mission controller plays:
// its "Player" list at "currentPlayer"), and the whole-number and yes/no fields (the counters:
// kills, eats, checkpoints, score, won or failed) of the mission controller, the component whose
// type is named "QuestManager", where there is one.
std::vector<Json> ClosingChecks();

// One recording into a file: the scene and seed it starts from, the frame
// time, the steps and the closing checks. Starting it makes the current
// engine keep every frame's controls from the next frame on.
class Recording {
public:
    Recording(std::filesystem::path file, std::string scene, uint32_t seed, float dt);
    // Writes the script. A file that cannot be written is reported once (at
    // the start, when a first empty script is tried, or here) and the game
    // goes on; returns whether the file now holds the recording.
    bool Finish();

    const std::filesystem::path& file() const { return file_; }

private:
    bool Write(const Json& script);
    Json Script(const Json& steps) const;

    std::filesystem::path file_;
    std::string scene_;
    uint32_t seed_;
    float dt_;
    bool reported_ = false;
};

}  // namespace tf
