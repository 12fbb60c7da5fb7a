/*
 * Runs the state machine that an AnimatorController defines and blends its clips into a pose. The
 * controller supplies the definitions, while parameter values, play times and the running
 * transition live in rt_. Bound, Parameter and State go through rt(), which rebuilds rt_ when the
 * controller changes; helpers that read rt_ directly rely on one of these having run first. Each
 * Advance moves the play times, then either finishes the running transition or looks for a new
 * one, and ends in UpdatePose.
 */
#include "anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "anim/AnimationSystem.h"
#include "core/Engine.h"
#include "core/GameObject.h"
#include "core/Log.h"

namespace tf {

void Animator::Reflect(TypeBuilder<Animator>& t) {
    TF_FIELD(t, controller);
    TF_FIELD(t, speed);
    TF_FIELD(t, updateMode);
    t.Op("Play", &Animator::PlayOp);
    t.Op("CrossFade", &Animator::CrossFadeOp);
    t.Op("SetBool", &Animator::SetBoolOp);
    t.Op("SetFloat", &Animator::SetFloatOp);
    t.Op("SetInteger", &Animator::SetIntegerOp);
    t.Op("SetTrigger", &Animator::SetTriggerOp);
    t.Op("ResetTrigger", &Animator::ResetTriggerOp);
}
TF_REGISTER(Animator)

namespace {
const char* TypeWord(AnimatorParameterType t) {
    switch (t) {
        case AnimatorParameterType::Float:
            return "a float";
        case AnimatorParameterType::Int:
            return "an int";
        case AnimatorParameterType::Bool:
            return "a bool";
        case AnimatorParameterType::Trigger:
            return "a trigger";
    }
    return "?";
}
}  // namespace

// Rebuilding drops all parameter values and the play position. The second test is for a controller
// that was destroyed: both Refs then read null and compare equal, but the old state index is still
// there and would point into nothing.
Animator::Runtime& Animator::rt() const {
    if (rt_.bound.Get() != controller.Get() || (!rt_.bound && rt_.current.state >= 0)) {
        rt_ = Runtime{};
        if (const AnimatorController* c = controller.Get()) {
            rt_.bound = controller;
            // Shares its indices with the controller's parameters. Conditions and speedParameter
            // index it directly, so the parameter list must keep its size and order while bound.
            rt_.values.resize(c->parameters.size());
            for (size_t i = 0; i < c->parameters.size(); ++i) {
                const AnimatorParameter& p = c->parameters[i];
                rt_.values[i] = {p.defaultFloat, p.defaultInt, p.defaultBool};
            }
            if (!c->states.empty()) {
                rt_.current.state =
                    std::clamp(c->defaultState, 0, static_cast<int>(c->states.size()) - 1);
            }
        }
    }
    return rt_;
}

const AnimatorController* Animator::Bound() const {
    return rt().bound.Get();
}

// Parameter calls often run every frame, so each key is logged once. The prefixes keep a missing
// parameter, a wrong type and a missing state of the same name apart. The calling method is not
// part of the key, so a bad name passed to SetBool and then to GetBool gives one message.
void Animator::ReportOnce(std::string key, const std::string& message) const {
    if (std::find(reported_.begin(), reported_.end(), key) != reported_.end()) {
        return;
    }
    reported_.push_back(std::move(key));
    Log::Error(message);
}

// Returns an index into rt_.values, or -1 once the problem is reported. Since Bound has refreshed
// rt_, callers may index the values without calling rt() again. The type must match exactly:
// SetBool refuses a trigger although both are stored in b.
int Animator::Parameter(std::string_view name, AnimatorParameterType type, const char* what) const {
    const AnimatorController* c = Bound();
    if (!c) {
        ReportOnce("", "anim: Animator on \"" + gameObject().Path() + "\" has no controller");
        return -1;
    }
    int index = c->FindParameter(name);
    if (index < 0) {
        ReportOnce("p:" + std::string(name), "anim: " + std::string(what) + ": Animator on \"" +
                                                 gameObject().Path() + "\" has no parameter \"" +
                                                 std::string(name) + "\"");
        return -1;
    }
    AnimatorParameterType actual = c->parameters[static_cast<size_t>(index)].type;
    if (actual != type) {
        ReportOnce("t:" + std::string(name), "anim: " + std::string(what) + ": parameter \"" +
                                                 std::string(name) + "\" of the Animator on \"" +
                                                 gameObject().Path() + "\" is " + TypeWord(actual) +
                                                 ", not " + TypeWord(type));
        return -1;
    }
    return index;
}

// A result of 0 or more also promises that rt_ is bound, which Play and CrossFade rely on.
int Animator::State(std::string_view name, const char* what) const {
    const AnimatorController* c = Bound();
    if (!c) {
        ReportOnce("", "anim: Animator on \"" + gameObject().Path() + "\" has no controller");
        return -1;
    }
    int index = c->FindState(name);
    if (index < 0) {
        ReportOnce("s:" + std::string(name), "anim: " + std::string(what) + ": Animator on \"" +
                                                 gameObject().Path() + "\" has no state \"" +
                                                 std::string(name) + "\"");
    }
    return index;
}

void Animator::SetBool(std::string_view name, bool value) {
    if (int i = Parameter(name, AnimatorParameterType::Bool, "SetBool"); i >= 0) {
        rt_.values[static_cast<size_t>(i)].b = value;
    }
}

bool Animator::GetBool(std::string_view name) const {
    int i = Parameter(name, AnimatorParameterType::Bool, "GetBool");
    return i >= 0 && rt_.values[static_cast<size_t>(i)].b;
}

void Animator::SetFloat(std::string_view name, float value) {
    if (int i = Parameter(name, AnimatorParameterType::Float, "SetFloat"); i >= 0) {
        rt_.values[static_cast<size_t>(i)].f = value;
    }
}

float Animator::GetFloat(std::string_view name) const {
    int i = Parameter(name, AnimatorParameterType::Float, "GetFloat");
    return i >= 0 ? rt_.values[static_cast<size_t>(i)].f : 0.f;
}

void Animator::SetInteger(std::string_view name, int value) {
    if (int i = Parameter(name, AnimatorParameterType::Int, "SetInteger"); i >= 0) {
        rt_.values[static_cast<size_t>(i)].i = value;
    }
}

int Animator::GetInteger(std::string_view name) const {
    int i = Parameter(name, AnimatorParameterType::Int, "GetInteger");
    return i >= 0 ? rt_.values[static_cast<size_t>(i)].i : 0;
}

// The trigger stays set until a transition that lists it fires, ResetTrigger clears it or rt_ is
// rebuilt.
void Animator::SetTrigger(std::string_view name) {
    if (int i = Parameter(name, AnimatorParameterType::Trigger, "SetTrigger"); i >= 0) {
        rt_.values[static_cast<size_t>(i)].b = true;
    }
}

void Animator::ResetTrigger(std::string_view name) {
    if (int i = Parameter(name, AnimatorParameterType::Trigger, "ResetTrigger"); i >= 0) {
        rt_.values[static_cast<size_t>(i)].b = false;
    }
}

bool Animator::IsTriggerSet(std::string_view name) const {
    int i = Parameter(name, AnimatorParameterType::Trigger, "IsTriggerSet");
    return i >= 0 && rt_.values[static_cast<size_t>(i)].b;
}

bool Animator::HasParameter(std::string_view name) const {
    const AnimatorController* c = Bound();
    return c && c->FindParameter(name) >= 0;
}

bool Animator::HasState(std::string_view name) const {
    const AnimatorController* c = Bound();
    return c && c->FindState(name) >= 0;
}

void Animator::Play(std::string_view state, float normalizedTime) {
    int s = State(state, "Play");
    if (s < 0) {
        return;
    }
    Runtime& r = rt_;
    r.current.state = s;
    r.current.time = normalizedTime * r.bound->states[static_cast<size_t>(s)].length();
    r.transitioning = false;
}

void Animator::CrossFade(std::string_view state, float duration) {
    int s = State(state, "CrossFade");
    if (s < 0) {
        return;
    }
    if (duration <= 0) {
        Play(state);
        return;
    }
    // A transition already running is replaced: its target is dropped, and the new fade starts
    // from the current state with nothing elapsed.
    Runtime& r = rt_;
    r.next = {s, 0};
    r.transitioning = true;
    r.duration = duration;
    r.elapsed = 0;
}

std::string_view Animator::GetCurrentStateName() const {
    const AnimatorController* c = Bound();
    if (!c || rt_.current.state < 0) {
        return {};
    }
    return c->states[static_cast<size_t>(rt_.current.state)].name;
}

bool Animator::IsInTransition() const {
    // Bound comes first so that a transition left from a previous controller is cleared before the
    // flag is read.
    return Bound() && rt_.transitioning;
}

std::string_view Animator::GetNextStateName() const {
    const AnimatorController* c = Bound();
    if (!c || !rt_.transitioning) {
        return {};
    }
    return c->states[static_cast<size_t>(rt_.next.state)].name;
}

AnimatorStateInfo Animator::Info(const Playing& p) const {
    const AnimatorController* c = Bound();
    if (!c || p.state < 0) {
        return {};
    }
    const AnimatorStateDef& def = c->states[static_cast<size_t>(p.state)];
    return {def.name, NormalizedTime(p), def.length(), def.loop};
}

AnimatorStateInfo Animator::GetCurrentStateInfo() const {
    // Info calls Bound, which may rebuild rt_. The rebuild assigns in place, so the reference
    // passed here stays valid and reads the new state.
    return Info(rt_.current);
}

AnimatorStateInfo Animator::GetNextStateInfo() const {
    return IsInTransition() ? Info(rt_.next) : AnimatorStateInfo{};
}

// The parameter multiplies the state's own speed: 2 with a parameter of 0.5 runs at 1, and a
// parameter of 0 freezes the state.
float Animator::StateSpeed(const Playing& p) const {
    const AnimatorStateDef& def = rt_.bound->states[static_cast<size_t>(p.state)];
    float s = def.speed;
    if (def.speedParameter >= 0) {
        s *= rt_.values[static_cast<size_t>(def.speedParameter)].f;
    }
    return s;
}

// Not wrapped, so it counts loops: 5 seconds into a state 2 seconds long gives 2.5.
// ExitTimeReached depends on this.
float Animator::NormalizedTime(const Playing& p) const {
    float len = rt_.bound->states[static_cast<size_t>(p.state)].length();
    return len > 0 ? p.time / len : 0.f;
}

float Animator::SampleTime(const Playing& p) const {
    const AnimatorStateDef& def = rt_.bound->states[static_cast<size_t>(p.state)];
    if (!def.clip) {
        return 0;
    }
    if (!def.loop) {
        // A state that does not loop holds its last frame until it is left.
        return def.clip->WrapTime(p.time, WrapMode::ClampForever);
    }
    // The state's loop flag outranks the clip's wrap mode, so a clip that says Once still repeats
    // here; only PingPong keeps its own way of looping.
    return def.clip->WrapTime(
        p.time, def.clip->wrapMode == WrapMode::PingPong ? WrapMode::PingPong : WrapMode::Loop);
}

// All conditions must hold, and an empty list holds, which lets a transition depend on its exit
// time alone.
bool Animator::ConditionsHold(const AnimatorTransition& t) const {
    for (const AnimatorCondition& c : t.conditions) {
        const ParamValue& v = rt_.values[static_cast<size_t>(c.parameter)];
        bool isInt = rt_.bound->parameters[static_cast<size_t>(c.parameter)].type ==
                     AnimatorParameterType::Int;
        float number = isInt ? static_cast<float>(v.i) : v.f;
        bool holds = false;
        switch (c.mode) {
            case ConditionMode::If:
                holds = v.b;
                break;
            case ConditionMode::IfNot:
                holds = !v.b;
                break;
            case ConditionMode::Greater:
                holds = number > c.threshold;
                break;
            case ConditionMode::Less:
                holds = number < c.threshold;
                break;
            case ConditionMode::Equals:
                // The cast drops the fraction of the threshold, so 2.7 compares as 2.
                holds = v.i == static_cast<int>(c.threshold);
                break;
            case ConditionMode::NotEqual:
                holds = v.i != static_cast<int>(c.threshold);
                break;
        }
        if (!holds) {
            return false;
        }
    }
    return true;
}

bool Animator::ExitTimeReached(const AnimatorTransition& t, float before, float after) const {
    const AnimatorStateDef& def = rt_.bound->states[static_cast<size_t>(rt_.current.state)];
    // True only in the step that crosses the point. With exitTime 0.75, going from 1.7 to 1.8
    // moves the floor from 0 to 1 and passes; going on to 1.9 leaves it at 1 and does not.
    // Conditions must therefore hold in that same step.
    if (def.loop && t.exitTime < 1) {
        // A looping state passes its exit point once per loop.
        return std::floor(before - t.exitTime) < std::floor(after - t.exitTime);
    }
    // Stays true once reached, so conditions may come true later. For a looping state an exit time
    // of 1 or more counts from its start: 2.5 means two and a half loops.
    return after >= t.exitTime;
}

// Uses up only the triggers this transition lists; others stay set for later ones. The new state
// starts at time 0, at once when there is no duration.
void Animator::Fire(const AnimatorTransition& t) {
    Runtime& r = rt_;
    for (const AnimatorCondition& c : t.conditions) {
        if (r.bound->parameters[static_cast<size_t>(c.parameter)].type ==
            AnimatorParameterType::Trigger) {
            r.values[static_cast<size_t>(c.parameter)].b = false;
        }
    }
    if (t.duration <= 0) {
        r.current = {t.to, 0};
        r.transitioning = false;
        return;
    }
    r.next = {t.to, 0};
    r.transitioning = true;
    r.duration = t.duration;
    r.elapsed = 0;
}

void Animator::Advance(float dt) {
    Runtime& r = rt();
    const AnimatorController* c = r.bound.Get();
    if (!c || r.current.state < 0) {
        pose_.Clear();
        return;
    }
    // Speeds up the blend as well as the clips: at speed 2 a transition of 0.5 seconds is over in
    // 0.25. The speeds of the states do not affect the blend.
    dt *= speed;
    // Read before the time moves, because ExitTimeReached needs both ends of this step.
    float before = NormalizedTime(r.current);
    r.current.time += dt * StateSpeed(r.current);
    // No transition is tested while one is running, nor in the step that finishes it, so a trigger
    // set meanwhile waits.
    if (r.transitioning) {
        r.next.time += dt * StateSpeed(r.next);
        r.elapsed += dt;
        if (r.elapsed >= r.duration) {
            // Takes over the time the next state has already played, so its clip goes on without a
            // restart.
            r.current = r.next;
            r.transitioning = false;
        }
    } else {
        float after = NormalizedTime(r.current);
        auto passes = [&](const AnimatorTransition& t) {
            return (!t.hasExitTime || ExitTimeReached(t, before, after)) && ConditionsHold(t);
        };
        bool fired = false;
        // Transitions from any state go before the current state's own. Within each list the first
        // that passes wins, and at most one fires per step.
        for (int i : c->AnyStateTransitions()) {
            const AnimatorTransition& t = c->transitions[static_cast<size_t>(i)];
            // Without the check on the target, a condition that stays true would restart the same
            // state again and again.
            if ((t.to != r.current.state || t.canTransitionToSelf) && passes(t)) {
                Fire(t);
                fired = true;
                break;
            }
        }
        if (!fired) {
            for (int i : c->TransitionsFrom(r.current.state)) {
                const AnimatorTransition& t = c->transitions[static_cast<size_t>(i)];
                if (passes(t)) {
                    Fire(t);
                    break;
                }
            }
        }
    }
    UpdatePose();
}

// Needs a bound controller and a valid current state, which Advance checks before calling.
void Animator::UpdatePose() {
    const Runtime& r = rt_;
    const AnimatorController& c = *r.bound;
    // The weight of the next state: 0.1 of 0.4 seconds elapsed gives it 0.25 and leaves the
    // current state 0.75. Outside a transition the current state has full weight.
    float f = r.transitioning && r.duration > 0 ? std::clamp(r.elapsed / r.duration, 0.f, 1.f) : 0;
    blender_.Begin();
    blender_.BeginLayer();
    // A state may have no clip, and then adds nothing to the blend.
    if (const AnimationClip* clip = c.states[static_cast<size_t>(r.current.state)].clip.Get()) {
        blender_.Add(*clip, SampleTime(r.current), 1 - f);
    }
    if (r.transitioning) {
        if (const AnimationClip* clip = c.states[static_cast<size_t>(r.next.state)].clip.Get()) {
            blender_.Add(*clip, SampleTime(r.next), f);
        }
    }
    blender_.EndLayer();
    blender_.Finish(pose_);
}

void Animator::OnEnable() {
    Engine::Current().System<AnimationSystem>().Add(*this);
}

// Either lookup may give null, and then there is no list to leave. rt_ is not reset, so a
// component enabled again goes on with the state and parameters it had.
void Animator::OnDisable() {
    if (Engine* e = Engine::TryCurrent()) {
        if (auto* system = e->FindSystem<AnimationSystem>()) {
            system->Remove(*this);
        }
    }
}

}  // namespace tf
