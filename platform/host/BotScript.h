#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "core/JsonPath.h"
#include "host/FieldPath.h"

namespace tf {

// A bot script, read and checked whole before the first frame:
//   {"scene": "Sample" (optional), "seed": 7 (optional), "dt": 0.0166 (optional),
//    "steps": [<step>...]}
// "dt" fixes the frame time of the run (it wins over --dt, also in a window).
// Each step is a JSON object naming one kind; the kinds and their keys:
//   {"frames": n}                       run n frames
//   {"seconds": s}                      run s seconds of frames at the fixed frame time
//   {"until": <check>, "timeout": s}    run frames until the check holds (fails after s seconds)
//   {"click": "Canvas/Panel/Button"}    press a button as a player would
//   {"click": {"text": "Play"}}         press the one shown button whose label reads so
//   {"axis": "Vertical", "value": 1, "seconds": s}       hold a virtual axis
//   {"axis": "Vertical", "value": 1, "hold": true}       ... from now on, until another step sets
//   it
//   {"key": "U", "seconds": s} | {"key": "U", "press": true}  hold a key, or tap it for one frame
//   {"key": "U", "hold": true | false}  press or let go of a key from now on (no frame passes)
//   {"expect": {"path": p, "component": "Type", "field": "quests[2].killTarget",
//               "eq" | "ge" | "le" | "contains": value}}
//   {"expectActive": "path", "is": true}
//   {"expectPref": {"key": k, "eq": 3 | 0.5 | "text"}}
//   {"expectScene": "name"}
//   {"expectLog": "text"}
//   {"expectNoLog": "error: "}          no line, as tidefang.log writes it, contains the text
//   {"expectText": "Choose a level"}    an active, drawn text widget shows it
//   {"setPref": {"key": k, "value": 3 | 0.5 | "text"}}
//   {"call": {"path": p, "component": "Type" (omit for the object itself),
//             "method": "Name", "args": [value | {"ref": p, "component": "Type"}...]}}
//   {"screenshot": "file.png"}          saved in the data folder
//   {"swimTo": "path", "within": d, "timeout": s}  steer the "Player" object within d of the target
//   {"bite": "path", "timeout": s}      swim to a creature and attack until its StatusC is dead
//   {"hunt": "Enemy" | ["Enemy", "Fish"], "within": d, "seconds": s}
//                                       for s seconds, bite the nearest live creature so tagged
//   {"clickAny": ["path", {"text": "Next"}, ...]}  press the first of these a player could
//                                       press now; none shown is fine
// A <check> is the body of an expect ({"path": ..., "field": ..., "eq": ...}) or
// any expect-kind step ({"expectScene": "Menu"}, {"expectActive": ..., "is": ...}).

enum class Compare { Eq, Ge, Le, Contains };

struct FieldCheck {
    std::string path;
    std::string component;
    FieldPath field;
    Compare compare = Compare::Eq;
    Json value;
};
struct ActiveCheck {
    std::string path;
    bool is = true;
};
struct PrefCheck {
    std::string key;
    Compare compare = Compare::Eq;  // Ge and Le for numbers only
    Json eq;                        // an integer, a number or a string
};
struct SceneCheck {
    std::string name;
};
struct LogCheck {
    std::string text;
};
// Holds while no line logged since the script started contains the text,
// each line read as the log file writes it ("error: ..." for an error).
struct NoLogCheck {
    std::string text;
};
struct TextCheck {
    std::string text;
};
using Check =
    std::variant<FieldCheck, ActiveCheck, PrefCheck, SceneCheck, LogCheck, NoLogCheck, TextCheck>;

struct RunFrames {
    int64_t frames = 0;
};
struct RunSeconds {
    double seconds = 0;
};
struct RunUntil {
    Check check;
    double timeout = 0;
};
struct ClickStep {
    std::string path;   // the button's object path, or
    std::string label;  // the text its label shows (when byLabel)
    bool byLabel = false;
};
struct AxisStep {
    std::string axis;
    float value = 0;
    double seconds = 0;
    bool hold = false;  // held on after the step, which takes no frame
};
struct KeyStep {
    std::string key;
    double seconds = 0;
    bool press = false;  // one frame instead of seconds
    // Pressed (true) or let go (false) from now on; the step takes no frame.
    std::optional<bool> hold;
};
struct ExpectStep {
    Check check;
};
struct SetPrefStep {
    std::string key;
    Json value;
};
struct CallStep {
    std::string path;
    std::string component;  // empty: the object's own operations
    std::string method;
    std::vector<Json> args;  // references are resolved when the call runs
};
struct ScreenshotStep {
    std::string file;
};
// Swims the object tagged "Player" to a target with the controls a player uses.
struct SwimToStep {
    std::string path;
    float within = 2;
    double timeout = 0;
};
// Swims to a creature and holds the attack key while it is in reach, until it dies.
struct BiteStep {
    std::string path;
    double timeout = 0;
};

// For a stretch of time, roams for prey with any of the tags and bites it.
struct HuntStep {
    std::vector<std::string> tags;
    float within = 30;
    double seconds = 0;
};
// Presses the first of the buttons that a player could press right now, or
// none when none is shown: a bot that plays on whatever panel comes up.
struct ClickAnyStep {
    std::vector<ClickStep> buttons;
};

using StepAction = std::variant<RunFrames, RunSeconds, RunUntil, ClickStep, AxisStep, KeyStep,
                                ExpectStep, SetPrefStep, CallStep, ScreenshotStep, SwimToStep,
                                BiteStep, HuntStep, ClickAnyStep>;

struct ScriptStep {
    StepAction action;
    Json source;  // the step as written, for failure lines
};

struct BotScript {
    std::string file;
    std::optional<std::string> scene;
    std::optional<uint32_t> seed;
    std::optional<float> dt;  // frame time in seconds
    std::vector<ScriptStep> steps;
};

// Checks a whole script document. On error returns nullopt and sets error to
// one line: "<file>: $.steps[3].click: expected a string, got an integer".
std::optional<BotScript> ParseBotScript(const Json& doc, const std::string& file,
                                        std::string& error);
// Reads and checks a script file.
std::optional<BotScript> LoadBotScript(const std::string& file, std::string& error);

}  // namespace tf
