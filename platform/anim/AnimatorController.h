#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "anim/AnimationClip.h"
#include "core/Asset.h"
#include "core/JsonPath.h"

namespace tf {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };
TF_ENUM_NAMES(AnimatorParameterType, "float", "int", "bool", "trigger")

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultFloat = 0;
    int defaultInt = 0;
    bool defaultBool = false;
};

// If: a bool is true or a trigger is set; IfNot: a bool is false.
enum class ConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
    int parameter = 0;  // index into the controller's parameters
    ConditionMode mode = ConditionMode::If;
    float threshold = 0;
};

struct AnimatorStateDef {
    std::string name;
    Ref<AnimationClip> clip;  // may be empty: the state then lasts one second
    float speed = 1;
    bool loop = false;
    int speedParameter = -1;  // a float parameter that multiplies speed, or -1
    float length() const { return clip ? clip->length : 1.f; }
};

struct AnimatorTransition {
    static constexpr int kAny = -1;
    int from = kAny;  // a state index, or kAny
    int to = 0;
    std::vector<AnimatorCondition> conditions;  // all must hold
    bool hasExitTime = false;
    float exitTime = 1;                // in lengths of the source state
    float duration = 0;                // cross-fade in seconds
    bool canTransitionToSelf = false;  // Any-state transitions only
};

// A state machine's data, from content/animators/<name>.json: parameters,
// states with clips, and the transitions between them:
//
//   {"parameters": [{"name": "run", "type": "bool", "default": false},
//                   {"name": "speed", "type": "float"}, {"name": "weapon", "type": "int"},
//                   {"name": "Revive", "type": "trigger"}],
//    "defaultState": "Idle",                    // else the first state
//    "states": [{"name": "Idle", "clip": "shark_idle"},
//               {"name": "Swim", "clip": "shark_swim", "speed": 1.5, "loop": true,
//                "speedParameter": "speed"}],
//    "transitions": [
//      {"from": "Idle", "to": "Swim", "conditions": [{"param": "run", "equals": true}],
//       "duration": 0.2},
//      {"from": "Any", "to": "Idle", "conditions": [{"param": "Revive"}]},
//      {"from": "Swim", "to": "Idle", "exitTime": 0.9}]}
//
// Conditions: bool "equals"; float "greater" or "less"; int "equals",
// "notEquals", "greater" or "less"; a trigger by its name alone. A state's
// "loop" defaults to its clip's wrap mode; durations are in seconds.
class AnimatorController : public Asset {
public:
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorStateDef> states;
    std::vector<AnimatorTransition> transitions;
    int defaultState = 0;

    int FindParameter(std::string_view name) const;
    int FindState(std::string_view name) const;
    // Transitions in file order: those from a state, and those from Any.
    const std::vector<int>& TransitionsFrom(int state) const;
    const std::vector<int>& AnyStateTransitions() const { return fromAny_; }
    // Rebuilds the per-state transition lists after editing transitions in code.
    void Index();

    static Ref<AnimatorController> LoadAsset(std::string_view name, std::string& error);
    static Ref<AnimatorController> Find(std::string_view name);
    static AnimatorController& Register(std::unique_ptr<AnimatorController> controller);
    static void Unregister(std::string_view name);
    static void ClearRegistry();
    // Parses a state-machine document; throws LoadError naming the JSON path.
    // Clips are resolved through the clip registry.
    static std::unique_ptr<AnimatorController> FromJson(const Json& doc, std::string name,
                                                        const JsonPath& path = {});

private:
    std::vector<std::vector<int>> fromState_;
    std::vector<int> fromAny_;
};

}  // namespace tf
