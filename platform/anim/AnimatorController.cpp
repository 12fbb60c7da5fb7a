/*
 * Builds state machines from JSON and answers lookups on them. Parsing goes through FromJson,
 * which reads parameters, then states, then transitions, because each step turns names into
 * indexes with FindParameter or FindState on what is already loaded. A bad entry throws LoadError
 * with its JSON path, so a controller is returned only when the whole document passed. Index then
 * sorts the transitions into per-state lists and one list for Any, which TransitionsFrom and
 * AnyStateTransitions hand out. Those links are plain positions in the vectors, so code that
 * reorders or removes entries must fix the indexes and call Index again.
 */
#include "anim/AnimatorController.h"

#include <cmath>
#include <map>

#include "anim/DataReader.h"
#include "core/AssetRegistry.h"

namespace tf {
namespace {

using Registry = AssetRegistry<AnimatorController>;

constexpr std::string_view kAny = "Any";

// Finds the type by its position in the enum's name table and casts that position to the enum:
// "int" is found at 1, which is Int. The names in TF_ENUM_NAMES must therefore stay in the order
// of the enumerators. The "default" value is read into the field that matches the type; the other
// two keep their zero values.
AnimatorParameter ReadParameter(const Json& j, const JsonPath& p) {
    anim::RequireObject(j, p);
    anim::OnlyKeys(j, p, {"name", "type", "default"});
    AnimatorParameter param;
    param.name = anim::RequireString(j, "name", p);
    std::string type = anim::RequireString(j, "type", p);
    auto names = TfEnumNames(AnimatorParameterType{});
    size_t i = 0;
    while (i < names.size() && names[i] != type) {
        ++i;
    }
    if (i == names.size()) {
        throw LoadError(p.Key("type"),
                        "unknown parameter type \"" + type + "\" (bool, float, int or trigger)");
    }
    param.type = static_cast<AnimatorParameterType>(i);
    switch (param.type) {
        case AnimatorParameterType::Float:
            param.defaultFloat = anim::Number(j, "default", p, 0);
            break;
        case AnimatorParameterType::Int:
            param.defaultInt = anim::Integer(j, "default", p, 0);
            break;
        case AnimatorParameterType::Bool:
            param.defaultBool = anim::Bool(j, "default", p, false);
            break;
        case AnimatorParameterType::Trigger:
            if (anim::Has(j, "default")) {
                throw LoadError(p.Key("default"), "a trigger starts unset and has no default");
            }
            break;
    }
    return param;
}

// Needs all of the controller's parameters loaded, since the type of the named parameter decides
// which tests are allowed and how the value is read.
AnimatorCondition ReadCondition(const Json& j, const JsonPath& p, const AnimatorController& c) {
    anim::RequireObject(j, p);
    anim::OnlyKeys(j, p, {"param", "equals", "notEquals", "greater", "less"});
    std::string name = anim::RequireString(j, "param", p);
    AnimatorCondition cond;
    cond.parameter = c.FindParameter(name);
    if (cond.parameter < 0) {
        throw LoadError(p.Key("param"), "no parameter \"" + name + "\"");
    }
    const char* op = nullptr;
    // Looks for the one test key. Two in one condition are refused, so a range such as above 1 and
    // below 5 is written as two entries in the transition's list, all of which must hold.
    for (const char* key : {"equals", "notEquals", "greater", "less"}) {
        if (anim::Has(j, key)) {
            if (op) {
                throw LoadError(p, "a condition has one test");
            }
            op = key;
        }
    }
    std::string_view test = op ? op : "";
    auto type = c.parameters[static_cast<size_t>(cond.parameter)].type;
    switch (type) {
        case AnimatorParameterType::Trigger:
            if (op) {
                throw LoadError(p.Key(test), "a trigger condition has no test; it holds while set");
            }
            cond.mode = ConditionMode::If;
            break;
        case AnimatorParameterType::Bool:
            if (test != "equals") {
                throw LoadError(p, "a bool condition reads {\"param\": ..., \"equals\": true}");
            }
            // The value picks the mode and no threshold is used: "equals": true gives If,
            // "equals": false gives IfNot.
            cond.mode = anim::Bool(j, "equals", p, true) ? ConditionMode::If : ConditionMode::IfNot;
            break;
        case AnimatorParameterType::Float:
            if (test != "greater" && test != "less") {
                throw LoadError(p, "a float condition tests \"greater\" or \"less\"");
            }
            cond.mode = test == "greater" ? ConditionMode::Greater : ConditionMode::Less;
            cond.threshold = anim::Number(j, test, p, 0);
            break;
        case AnimatorParameterType::Int:
            if (!op) {
                throw LoadError(p, "an int condition tests equals, notEquals, greater or less");
            }
            cond.mode = test == "equals"      ? ConditionMode::Equals
                        : test == "notEquals" ? ConditionMode::NotEqual
                        : test == "greater"   ? ConditionMode::Greater
                                              : ConditionMode::Less;
            // Int and float conditions share the float threshold; whole numbers up to 16777216 in
            // size convert exactly.
            cond.threshold = static_cast<float>(anim::Integer(j, test, p, 0));
            break;
    }
    return cond;
}

AnimatorStateDef ReadState(const Json& j, const JsonPath& p, const AnimatorController& c) {
    anim::RequireObject(j, p);
    anim::OnlyKeys(j, p, {"name", "clip", "speed", "loop", "speedParameter"});
    AnimatorStateDef s;
    s.name = anim::RequireString(j, "name", p);
    // ReadTransition takes this word as the wildcard before it looks for a state, so a state with
    // this name could never be the source of a transition.
    if (s.name == kAny) {
        throw LoadError(p.Key("name"), "\"Any\" stands for every state and cannot name one");
    }
    std::string clip = anim::String(j, "clip", p, "");
    if (!clip.empty()) {
        std::string error;
        // A named clip that fails to load fails the whole document; leaving the name out is
        // allowed and gives a state without a clip.
        s.clip = AnimationClip::LoadAsset(clip, error);
        if (!s.clip) {
            throw LoadError(p.Key("clip"), error);
        }
    }
    s.speed = anim::Number(j, "speed", p, 1);
    // The clip is tested first because it may be null; a state without one does not loop unless
    // "loop" says so.
    s.loop = anim::Bool(j, "loop", p, s.clip && s.clip->Loops());
    std::string speedParam = anim::String(j, "speedParameter", p, "");
    if (!speedParam.empty()) {
        s.speedParameter = c.FindParameter(speedParam);
        // The test for a negative index must come first, as it keeps a missing name from being
        // used as a subscript.
        if (s.speedParameter < 0 || c.parameters[static_cast<size_t>(s.speedParameter)].type !=
                                        AnimatorParameterType::Float) {
            throw LoadError(p.Key("speedParameter"), "no float parameter \"" + speedParam + "\"");
        }
    }
    return s;
}

AnimatorTransition ReadTransition(const Json& j, const JsonPath& p, const AnimatorController& c) {
    anim::RequireObject(j, p);
    anim::OnlyKeys(
        j, p,
        {"from", "to", "conditions", "hasExitTime", "exitTime", "duration", "canTransitionToSelf"});
    AnimatorTransition t;
    std::string from = anim::RequireString(j, "from", p);
    std::string to = anim::RequireString(j, "to", p);
    t.from = from == kAny ? AnimatorTransition::kAny : c.FindState(from);
    // The wildcard index is -1, the same value FindState returns for a miss, so the name has to be
    // checked too in order to tell them apart.
    if (from != kAny && t.from < 0) {
        throw LoadError(p.Key("from"), "no state \"" + from + "\"");
    }
    t.to = c.FindState(to);
    if (t.to < 0) {
        throw LoadError(p.Key("to"), "no state \"" + to + "\"");
    }
    if (anim::Has(j, "conditions")) {
        JsonPath cp = p.Key("conditions");
        const Json& list = j["conditions"];
        anim::RequireArray(list, cp);
        for (size_t i = 0; i < list.size(); ++i) {
            t.conditions.push_back(ReadCondition(list[i], cp.Index(static_cast<int>(i)), c));
        }
    }
    // Giving "exitTime" is enough to turn the exit time on, but an explicit "hasExitTime": false
    // wins over it. With "hasExitTime": true alone, the time is 1, one full length of the source
    // state.
    t.hasExitTime = anim::Bool(j, "hasExitTime", p, anim::Has(j, "exitTime"));
    t.exitTime = anim::Number(j, "exitTime", p, 1);
    t.duration = anim::Number(j, "duration", p, 0);
    t.canTransitionToSelf = anim::Bool(j, "canTransitionToSelf", p, false);
    if (t.exitTime < 0) {
        throw LoadError(p.Key("exitTime"), "the exit time cannot be negative");
    }
    if (t.duration < 0) {
        throw LoadError(p.Key("duration"), "the duration cannot be negative");
    }
    if (t.conditions.empty() && !t.hasExitTime) {
        throw LoadError(p, "a transition needs conditions or an exit time");
    }
    // An exit time is measured in lengths of the source state, and Any has no single source to
    // measure.
    if (t.from == AnimatorTransition::kAny && t.hasExitTime) {
        throw LoadError(p.Key("hasExitTime"), "a transition from Any has no exit time");
    }
    return t;
}

// Calls f for the elements in file order with a path that includes the index, so errors point at
// the exact entry. A missing key counts as an empty list.
template <class F>
void ForEach(const Json& doc, std::string_view key, const JsonPath& path, F&& f) {
    if (!anim::Has(doc, key)) {
        return;
    }
    JsonPath p = path.Key(key);
    const Json& list = doc[std::string(key)];
    anim::RequireArray(list, p);
    for (size_t i = 0; i < list.size(); ++i) {
        f(list[i], p.Index(static_cast<int>(i)));
    }
}

}  // namespace

// Returns the first match or -1, which callers must check before indexing. The scan relies on
// unique names: FromJson refuses duplicates, while in a controller filled by code a later
// duplicate is never found.
int AnimatorController::FindParameter(std::string_view name) const {
    for (size_t i = 0; i < parameters.size(); ++i) {
        if (parameters[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

int AnimatorController::FindState(std::string_view name) const {
    for (size_t i = 0; i < states.size(); ++i) {
        if (states[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Returns positions in the transitions vector. An index outside the lists, such as -1 or a state
// added since the last Index call, gets the shared empty list, so the reference is always to a
// real vector. Index rewrites the lists, so don't hold the reference across it.
const std::vector<int>& AnimatorController::TransitionsFrom(int state) const {
    static const std::vector<int> none;
    if (state < 0 || static_cast<size_t>(state) >= fromState_.size()) {
        return none;
    }
    return fromState_[static_cast<size_t>(state)];
}

// Starts from empty lists, so it can be run repeatedly. With sources 0, Any, 0 the result is {0,
// 2} for state 0 and {1} for Any. A source that is neither Any nor a valid state goes into no
// list.
void AnimatorController::Index() {
    fromState_.assign(states.size(), {});
    fromAny_.clear();
    for (size_t i = 0; i < transitions.size(); ++i) {
        int from = transitions[i].from;
        if (from == AnimatorTransition::kAny) {
            fromAny_.push_back(static_cast<int>(i));
        } else if (from >= 0 && static_cast<size_t>(from) < states.size()) {
            fromState_[static_cast<size_t>(from)].push_back(static_cast<int>(i));
        }
    }
}

std::unique_ptr<AnimatorController> AnimatorController::FromJson(const Json& doc, std::string name,
                                                                 const JsonPath& path) {
    anim::RequireObject(doc, path);
    anim::OnlyKeys(doc, path, {"parameters", "states", "defaultState", "transitions"});
    auto c = std::make_unique<AnimatorController>();
    c->name = std::move(name);
    ForEach(doc, "parameters", path, [&](const Json& j, const JsonPath& p) {
        AnimatorParameter param = ReadParameter(j, p);
        // Checked before the push, or the new entry would find itself.
        if (c->FindParameter(param.name) >= 0) {
            throw LoadError(p.Key("name"), "a second parameter \"" + param.name + "\"");
        }
        c->parameters.push_back(std::move(param));
    });
    ForEach(doc, "states", path, [&](const Json& j, const JsonPath& p) {
        AnimatorStateDef s = ReadState(j, p, *c);
        if (c->FindState(s.name) >= 0) {
            throw LoadError(p.Key("name"), "a second state \"" + s.name + "\"");
        }
        c->states.push_back(std::move(s));
    });
    if (c->states.empty()) {
        throw LoadError(path, "a state machine needs at least one state in \"states\"");
    }
    // Without the key the default stays 0, the first state, which the check above guarantees to
    // exist.
    if (anim::Has(doc, "defaultState")) {
        std::string def = anim::RequireString(doc, "defaultState", path);
        c->defaultState = c->FindState(def);
        if (c->defaultState < 0) {
            throw LoadError(path.Key("defaultState"), "no state \"" + def + "\"");
        }
    }
    // Every state is loaded by now, so a transition may name any of them regardless of their order
    // in the file.
    ForEach(doc, "transitions", path, [&](const Json& j, const JsonPath& p) {
        c->transitions.push_back(ReadTransition(j, p, *c));
    });
    c->Index();
    return c;
}

Ref<AnimatorController> AnimatorController::LoadAsset(std::string_view name, std::string& error) {
    return Registry::Load(
        name, {"animators", "state machine", "anim"}, error,
        [](const Json& doc, std::string n) { return FromJson(doc, std::move(n)); });
}

Ref<AnimatorController> AnimatorController::Find(std::string_view name) {
    return Registry::Find(name);
}

// Indexes first, so a controller built in code needs no Index call of its own before registering.
// The pointer must not be null, and ownership passes to the registry; use the returned reference
// afterwards.
AnimatorController& AnimatorController::Register(std::unique_ptr<AnimatorController> controller) {
    controller->Index();
    return Registry::Register(std::move(controller));
}

void AnimatorController::Unregister(std::string_view name) {
    Registry::Unregister(name);
}

void AnimatorController::ClearRegistry() {
    Registry::Clear();
}

}  // namespace tf
