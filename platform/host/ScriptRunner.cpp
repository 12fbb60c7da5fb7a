/*
 * Plays a bot script step by step, one call of Advance per frame. Advance calls the Run overload
 * for the current step until one answers Waiting; a step that passed or failed has its controls
 * released, is counted by Record, and the next one starts in the same call. index_ and begun_ tell
 * which step is current and whether it has started. framesLeft_, framesRun_ and targetSeen_ are
 * shared between kinds of step, so a step that relies on them sets them when first is true. Stop
 * fails the steps left over.
 */
#include "host/ScriptRunner.h"

#include <cmath>
#include <limits>
#include <optional>

#include "core/Core.h"
#include "core/Event.h"
#include "files/DataFolder.h"
#include "host/Screenshot.h"
#include "host/ScriptControls.h"
#include "prefs/PlayerPrefs.h"

namespace tf {
namespace {

// The object, or its component of the named type, that a path names.
Object* ResolveTarget(const std::string& path, const std::string& component, std::string& error) {
    GameObject* go = Engine::Current().FindByPath(path);
    if (!go) {
        error = "no object at \"" + path + "\"";
        return nullptr;
    }
    if (component.empty()) {
        return go;
    }
    Component* c = go->GetComponent(component);
    if (!c) {
        error = path + " has no " + component + " component";
    }
    return c;
}

// The JSON type picks the argument's type: 2 becomes an int, 2.5 a float, [1, 2, 3] a Vector3, and
// an object a reference to what its "ref" path and optional "component" name. Floats are tested
// before is_number, which is true for them as well. An object must have a "ref" text and an array
// at least three numbers.
bool ToValue(const Json& j, Value& out, std::string& error) {
    if (j.is_object()) {
        std::string component = j.value("component", std::string());
        Object* target = ResolveTarget(j["ref"].get<std::string>(), component, error);
        if (!target) {
            return false;
        }
        out = Value(Ref<Object>(target));
    } else if (j.is_null()) {
        out = Value();
    } else if (j.is_boolean()) {
        out = Value(j.get<bool>());
    } else if (j.is_number_float()) {
        out = Value(j.get<float>());
    } else if (j.is_number()) {
        out = Value(j.get<int>());
    } else if (j.is_array()) {
        out = Value(Vector3(j[0].get<float>(), j[1].get<float>(), j[2].get<float>()));
    } else {
        out = Value(j.get<std::string>());
    }
    return true;
}

// How near a swimTo target must have been when it vanished to count as
// taken by the shark (a fish eaten, a checkpoint passed).
constexpr float kTakenReach = 3.0f;

// The creature a bite step fights: the object at the path or, when that one
// is dead and siblings share its name (spawned copies all do), the first of
// them still alive.
GameObject* LivingAt(const std::string& path) {
    GameObject* named = Engine::Current().FindByPath(path);
    // An object with no dead state to read counts as not dead and is returned as it is, so the
    // bite step can report what it lacks.
    if (!named || !IsDead(*named).value_or(false)) {
        return named;
    }
    const Transform* parent = named->transform().parent();
    if (!parent) {
        return named;
    }
    for (const Transform* child : parent->children()) {
        GameObject& other = child->gameObject();
        // Comparing with an optional false also leaves out siblings for which IsDead has no
        // answer.
        if (other.name == named->name && other.activeInHierarchy() &&
            IsDead(other) == std::optional<bool>(false)) {
            return &other;
        }
    }
    // No sibling lives: the dead one is returned, and a bite step passes on it at once if it is
    // still active.
    return named;
}

}  // namespace

ScriptRunner::ScriptRunner(BotScript script, float dt, std::ostream& out)
    : script_(std::move(script)), dt_(dt), out_(out) {}

ScriptRunner::~ScriptRunner() {
    if (begun_ && !finished()) {
        Release();
    }
}

// Rounds up to whole frames: at a dt of 0.25, 0.6 s is 2.4 frames and becomes 3, while 0.5 s stays
// 2.
int64_t ScriptRunner::FramesFor(double seconds, float dt) {
    // The small allowance keeps 1 s at 1/60 s from becoming 61 frames.
    double frames = std::ceil(seconds / static_cast<double>(dt) - 1e-6);
    // Written this way round so that a NaN counts as no frames, like zero and negative times.
    if (!(frames > 0)) {
        return 0;
    }
    // Casting a double beyond the range of int64_t is undefined, so huge or infinite times stop at
    // its maximum.
    return frames >= 9e18 ? std::numeric_limits<int64_t>::max() : static_cast<int64_t>(frames);
}

std::string ScriptRunner::Summary() const {
    return "script: " + std::to_string(passed_) + " passed, " + std::to_string(failed_) + " failed";
}

void ScriptRunner::ApplyLeadingPrefs() {
    // Takes only the unbroken run of preference steps at the current position; they are counted
    // here, and Advance goes on with the step after them.
    while (!finished() && !begun_ &&
           std::holds_alternative<SetPrefStep>(script_.steps[index_].action)) {
        Record(Run(std::get<SetPrefStep>(script_.steps[index_].action), true));
    }
}

bool ScriptRunner::Advance() {
    while (!finished()) {
        const ScriptStep& step = script_.steps[index_];
        bool first = !begun_;
        begun_ = true;
        Progress p;
        // A throw, such as from reading a JSON value as the wrong type, fails this step alone and
        // the script goes on.
        try {
            p = std::visit([&](const auto& action) { return Run(action, first); }, step.action);
        } catch (const std::exception& e) {
            p = {Progress::Failed, std::string("it threw: ") + e.what()};
        }
        if (p.state == Progress::Waiting) {
            return true;
        }
        // Has to come before Record, which moves index_ on, because Release reads the step at
        // index_.
        Release();
        Record(p);
    }
    return false;
}

void ScriptRunner::Stop(std::string_view reason) {
    if (finished()) {
        return;
    }
    if (begun_) {
        Release();
    }
    while (!finished()) {
        // Record clears begun_, so only the step under way reads as not finished and those after
        // it as not run.
        Record({Progress::Failed,
                std::string(begun_ ? "not finished: " : "not run: ") + std::string(reason)});
    }
}

void ScriptRunner::Record(const Progress& p) {
    if (p.state == Progress::Passed) {
        ++passed_;
    } else {
        ++failed_;
        out_ << "step " << index_ << " " << script_.steps[index_].source.dump()
             << " failed: " << p.why << std::endl;
    }
    ++index_;
    begun_ = false;
}

void ScriptRunner::Release() {
    if (finished()) {
        return;
    }
    const StepAction& action = script_.steps[index_].action;
    // Holds stay on past their step until a later step changes them.
    if (const auto* a = std::get_if<AxisStep>(&action); a && !a->hold) {
        ReleaseAxis(a->axis);
    } else if (const auto* k = std::get_if<KeyStep>(&action); k && !k->hold) {
        // hold is an optional here, and a step that has it, true or false, never gets to this
        // line.
        SetKeyHeld(k->key, false);
    } else if (std::holds_alternative<SwimToStep>(action) ||
               std::holds_alternative<BiteStep>(action)) {
        steering_.Release();
        SetKeyHeld(kAttackKey, false);
    } else if (std::holds_alternative<HuntStep>(action)) {
        hunt_.Release();
    }
}

ScriptRunner::Progress ScriptRunner::CountDown() {
    // With 2 frames left, two calls wait and the third passes, letting the next step begin in that
    // same Advance; with 0 the step passes without a frame.
    if (framesLeft_ > 0) {
        --framesLeft_;
        return {Progress::Waiting, {}};
    }
    return {Progress::Passed, {}};
}

ScriptRunner::Progress ScriptRunner::Run(const RunFrames& s, bool first) {
    if (first) {
        framesLeft_ = s.frames;
    }
    return CountDown();
}

ScriptRunner::Progress ScriptRunner::Run(const RunSeconds& s, bool first) {
    if (first) {
        framesLeft_ = FramesFor(s.seconds, dt_);
    }
    return CountDown();
}

ScriptRunner::Progress ScriptRunner::Run(const AxisStep& s, bool first) {
    if (first) {
        HoldAxis(s.axis, s.value);
        // A held axis needs no frames of its own, so the step after it starts at once with the
        // axis still set.
        framesLeft_ = s.hold ? 0 : FramesFor(s.seconds, dt_);
    }
    return CountDown();
}

ScriptRunner::Progress ScriptRunner::Run(const KeyStep& s, bool first) {
    if (s.hold) {
        SetKeyHeld(s.key, *s.hold);
        return {Progress::Passed, {}};
    }
    if (first) {
        SetKeyHeld(s.key, true);
        framesLeft_ = s.press ? 1 : FramesFor(s.seconds, dt_);
    }
    return CountDown();
}

ScriptRunner::Progress ScriptRunner::Run(const RunUntil& s, bool first) {
    if (first) {
        framesRun_ = 0;
    }
    // Asked before the time is looked at, so a check that comes true on the last frame passes. A
    // timeout of 0.5 s at a dt of 0.25 allows 2 waits and 3 tries.
    CheckOutcome outcome = Evaluate(s.check, log_);
    if (outcome.ok) {
        return {Progress::Passed, {}};
    }
    if (framesRun_ >= FramesFor(s.timeout, dt_)) {
        return {Progress::Failed,
                "still not so after " + Json(s.timeout).dump() + " s: " + outcome.saw};
    }
    ++framesRun_;
    return {Progress::Waiting, {}};
}

ScriptRunner::Progress ScriptRunner::Run(const ClickStep& s, bool) {
    std::string error = s.byLabel ? ClickLabel(s.label) : ClickButton(s.path);
    return error.empty() ? Progress{Progress::Passed, {}} : Progress{Progress::Failed, error};
}

ScriptRunner::Progress ScriptRunner::Run(const ClickAnyStep& s, bool) {
    // The first button that can be pressed ends the search, so their order is their priority. The
    // step passes even when none could be pressed.
    for (const ClickStep& button : s.buttons) {
        if (Run(button, true).state == Progress::Passed) {
            Log::Info("script: pressed " +
                      (button.byLabel ? "\"" + button.label + "\"" : button.path));
            break;
        }
    }
    return {Progress::Passed, {}};
}

ScriptRunner::Progress ScriptRunner::Run(const ExpectStep& s, bool) {
    CheckOutcome outcome = Evaluate(s.check, log_);
    return {outcome.ok ? Progress::Passed : Progress::Failed, outcome.saw};
}

ScriptRunner::Progress ScriptRunner::Run(const SetPrefStep& s, bool) {
    // Stored by the same JSON types that EvaluatePref reads by: 1.0 is kept as a float and 1 as an
    // int, so a later check has to write the value in the same form.
    if (s.value.is_string()) {
        PlayerPrefs::SetString(s.key, s.value.get<std::string>());
    } else if (s.value.is_number_float()) {
        PlayerPrefs::SetFloat(s.key, s.value.get<float>());
    } else {
        PlayerPrefs::SetInt(s.key, s.value.get<int>());
    }
    return {Progress::Passed, {}};
}

ScriptRunner::Progress ScriptRunner::Run(const CallStep& s, bool) {
    std::string error;
    Object* target = ResolveTarget(s.path, s.component, error);
    if (!target) {
        return {Progress::Failed, error};
    }
    std::vector<Value> args(s.args.size());
    for (size_t i = 0; i < s.args.size(); ++i) {
        if (!ToValue(s.args[i], args[i], error)) {
            return {Progress::Failed, "argument " + std::to_string(i + 1) + ": " + error};
        }
    }
    error = CallOperation(*target, s.method, args, true);
    if (!error.empty()) {
        return {Progress::Failed, s.method + " on " + s.path + ": " + error};
    }
    return {Progress::Passed, {}};
}

ScriptRunner::Progress ScriptRunner::Run(const ScreenshotStep& s, bool) {
    std::filesystem::path file = DataFolder::Path() / s.file;
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    // Listed before the attempt, so the list also has the files of screenshots that failed.
    screenshots_.push_back(file);
    std::string error = SaveScreenshot(file);
    return error.empty() ? Progress{Progress::Passed, {}} : Progress{Progress::Failed, error};
}

ScriptRunner::Progress ScriptRunner::Run(const SwimToStep& s, bool first) {
    if (first) {
        framesRun_ = 0;
        targetSeen_ = false;
        seenTarget_ = nullptr;
    }
    GameObject* named = Engine::Current().FindByPath(s.path);
    // With within at 1 the limit is 4: if the path comes to name something other than the object
    // last seen and the swimmer was 3.5 away, the step passes; from 10 away it goes on steering.
    if (targetSeen_ && named != seenTarget_.Get() && lastDistance_ <= s.within + kTakenReach) {
        // Gone from its place while the shark was at it: eaten, collected or
        // reached (a fish moves into the mouth, a checkpoint hides). The path
        // may name another of its kind by now (spawned copies share a name).
        steering_.Release();
        return {Progress::Passed, {}};
    }
    SwimSteering::Result r = steering_.Steer(s.path, s.within);
    if (r.state == SwimSteering::State::Reached) {
        return {Progress::Passed, {}};
    }
    if (r.state == SwimSteering::State::Swimming) {
        targetSeen_ = true;
        lastDistance_ = r.distance;
        seenTarget_ = named;
    }
    if (framesRun_ >= FramesFor(s.timeout, dt_)) {
        return {Progress::Failed, "not within " + Json(s.within).dump() + " after " +
                                      Json(s.timeout).dump() +
                                      " s: " + steering_.Progress(s.path, r)};
    }
    ++framesRun_;
    return {Progress::Waiting, {}};
}

ScriptRunner::Progress ScriptRunner::Run(const BiteStep& s, bool first) {
    if (first) {
        framesRun_ = 0;
        targetSeen_ = false;
        seenTarget_ = LivingAt(s.path);
    }
    // One creature from the first frame on; without one yet, the first to
    // come to the path.
    if (!targetSeen_ && !seenTarget_) {
        seenTarget_ = LivingAt(s.path);
    }
    // From here a living creature is bitten, a dead one passes the step, and one seen earlier but
    // now gone or inactive passes it too. If none has been seen yet, the step waits for one until
    // the timeout.
    GameObject* creature = seenTarget_.Get();
    if (creature && !creature->activeInHierarchy()) {
        creature = nullptr;  // put away, as good as gone
    }
    if (creature) {
        targetSeen_ = true;
        std::optional<bool> dead = IsDead(*creature);
        if (!dead) {
            return {Progress::Failed, s.path + " has no StatusC to bite"};
        }
        if (*dead) {
            return {Progress::Passed, {}};
        }
    } else if (targetSeen_) {
        return {Progress::Passed, {}};  // gone after its death
    }
    SwimSteering::Result r = steering_.Steer(creature, kBiteReach, true);
    // Keep the nose on it while biting; a player lets go of forward there.
    SetKeyHeld(kAttackKey, r.state == SwimSteering::State::Reached);
    if (framesRun_ >= FramesFor(s.timeout, dt_)) {
        return {Progress::Failed, "still alive after " + Json(s.timeout).dump() +
                                      " s: " + steering_.Progress(s.path, r)};
    }
    ++framesRun_;
    return {Progress::Waiting, {}};
}

ScriptRunner::Progress ScriptRunner::Run(const HuntStep& s, bool first) {
    if (first) {
        framesLeft_ = FramesFor(s.seconds, dt_);
    }
    // The last call has no frame left to steer: it only passes, and Release then lets go of the
    // controls. What the hunt caught makes no difference to the outcome.
    if (framesLeft_ > 0) {
        hunt_.Steer(s.tags, s.within, dt_);
    }
    return CountDown();
}

}  // namespace tf
