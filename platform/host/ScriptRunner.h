#pragma once

#include <cstdint>
#include <filesystem>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "core/GameObject.h"
#include "core/Log.h"
#include "host/BotScript.h"
#include "host/ScriptChecks.h"
#include "host/ScriptHunt.h"
#include "host/ScriptSteering.h"

namespace tf {

// Plays a bot script against the current engine, one step after another.
// Whoever owns the frame loop drives it:
//
//   ScriptRunner runner(script, dt, std::cout);
//   while (runner.Advance()) engine.Frame(dt);
//
// Advance runs every step that needs no frame (checks, clicks, calls) and
// returns true while the current step waits for frames. Durations count
// frames at the fixed frame time dt, whatever the game's time scale.
// A failed step writes one line to `out` and the run goes on with the next.
class ScriptRunner {
public:
    ScriptRunner(BotScript script, float dt, std::ostream& out);
    ~ScriptRunner();
    ScriptRunner(const ScriptRunner&) = delete;
    ScriptRunner& operator=(const ScriptRunner&) = delete;

    // Runs the setPref steps at the head of the script, so that the first
    // scene finds those preferences when it wakes.
    void ApplyLeadingPrefs();
    bool Advance();
    // Ends the run early (the game quit, the frame limit): the step under
    // way and every later one fail with the reason.
    void Stop(std::string_view reason);

    bool finished() const { return index_ >= script_.steps.size(); }
    int passed() const { return passed_; }
    int failed() const { return failed_; }
    // "script: N passed, M failed"
    std::string Summary() const;
    // Screenshots asked for so far, in the data folder.
    const std::vector<std::filesystem::path>& screenshots() const { return screenshots_; }

    // Frames that make up the given seconds at frame time dt (at least the
    // whole duration).
    static int64_t FramesFor(double seconds, float dt);

private:
    struct Progress {
        enum State { Waiting, Passed, Failed } state = Failed;
        std::string why;
    };

    Progress Run(const RunFrames& s, bool first);
    Progress Run(const RunSeconds& s, bool first);
    Progress Run(const RunUntil& s, bool first);
    Progress Run(const ClickStep& s, bool first);
    Progress Run(const AxisStep& s, bool first);
    Progress Run(const KeyStep& s, bool first);
    Progress Run(const ExpectStep& s, bool first);
    Progress Run(const SetPrefStep& s, bool first);
    Progress Run(const CallStep& s, bool first);
    Progress Run(const ScreenshotStep& s, bool first);
    Progress Run(const SwimToStep& s, bool first);
    Progress Run(const BiteStep& s, bool first);
    Progress Run(const HuntStep& s, bool first);
    Progress Run(const ClickAnyStep& s, bool first);
    Progress CountDown();
    // Lets go of the axis or key the current step holds.
    void Release();
    void Record(const Progress& p);

    BotScript script_;
    float dt_;
    std::ostream& out_;
    LogCapture log_{LogCapture::Keep::Distinct};  // a whole run: each line once
    size_t index_ = 0;
    bool begun_ = false;
    int64_t framesLeft_ = 0;
    int64_t framesRun_ = 0;
    int passed_ = 0;
    int failed_ = 0;
    std::vector<std::filesystem::path> screenshots_;
    SwimSteering steering_;
    HuntSteering hunt_;
    bool targetSeen_ = false;
    float lastDistance_ = 0;      // of a swimTo target, when last seen
    Ref<GameObject> seenTarget_;  // what the swimTo path named then
};

}  // namespace tf
