#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "anim/AnimatorController.h"
#include "anim/Pose.h"
#include "core/Component.h"

namespace tf {

// Normal: the game's frame time (stops with the time scale); UnscaledTime:
// real time (menus that animate while the game is paused).
enum class AnimatorUpdateMode { Normal, UnscaledTime };
TF_ENUM_NAMES(AnimatorUpdateMode, "Normal", "UnscaledTime")

struct AnimatorStateInfo {
    std::string_view name;     // empty when there is no state
    float normalizedTime = 0;  // lengths played; keeps counting for looping states
    float length = 0;
    bool loop = false;
};

// The animation state machine: parameters by name, states by name, and the
// transitions of its controller, evaluated every frame after Update. A
// trigger stays set until a transition that tests it fires (and consumes it)
// or ResetTrigger clears it. Unknown parameter and state names are logged
// once per name ("anim: ...") and otherwise ignored.
class Animator : public Behaviour {
public:
    TF_COMPONENT(Animator, Behaviour)

    Ref<AnimatorController> controller;
    float speed = 1;  // multiplies every state's playback
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;

    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    // Whether a trigger is set and not yet consumed.
    bool IsTriggerSet(std::string_view name) const;
    bool HasParameter(std::string_view name) const;

    // Starts a state at once, from normalizedTime lengths in (0 = its start).
    void Play(std::string_view state, float normalizedTime = 0);
    // Blends from the current state into another over duration seconds.
    void CrossFade(std::string_view state, float duration);
    bool HasState(std::string_view name) const;

    // The state being left during a transition; the state being entered is
    // the next state until the transition ends.
    std::string_view GetCurrentStateName() const;
    bool IsInState(std::string_view name) const { return GetCurrentStateName() == name; }
    bool IsInTransition() const;
    std::string_view GetNextStateName() const;
    AnimatorStateInfo GetCurrentStateInfo() const;
    AnimatorStateInfo GetNextStateInfo() const;

    // The current state's clip, blended with the next state's during a transition.
    const Pose& pose() const { return pose_; }

    // Moves the machine on by dt seconds (the animation system calls this
    // once a frame): state times advance, then transitions are tested; at
    // most one transition starts per call.
    void Advance(float dt);

    void OnEnable() override;
    void OnDisable() override;

private:
    struct ParamValue {
        float f = 0;
        int i = 0;
        bool b = false;
    };
    struct Playing {
        int state = -1;
        float time = 0;
    };
    struct Runtime {
        Ref<AnimatorController> bound;
        std::vector<ParamValue> values;
        Playing current;
        Playing next;
        bool transitioning = false;
        float duration = 0;
        float elapsed = 0;
    };

    // The run-time state for the present controller (rebuilt when it changes).
    Runtime& rt() const;
    const AnimatorController* Bound() const;
    int Parameter(std::string_view name, AnimatorParameterType type, const char* what) const;
    int State(std::string_view name, const char* what) const;
    void ReportOnce(std::string key, const std::string& message) const;

    float StateSpeed(const Playing& p) const;
    float NormalizedTime(const Playing& p) const;
    float SampleTime(const Playing& p) const;
    AnimatorStateInfo Info(const Playing& p) const;
    bool ConditionsHold(const AnimatorTransition& t) const;
    bool ExitTimeReached(const AnimatorTransition& t, float before, float after) const;
    void Fire(const AnimatorTransition& t);
    void UpdatePose();

    void PlayOp(const std::string& state) { Play(state); }
    void CrossFadeOp(const std::string& state, float duration) { CrossFade(state, duration); }
    void SetBoolOp(const std::string& name, bool value) { SetBool(name, value); }
    void SetFloatOp(const std::string& name, float value) { SetFloat(name, value); }
    void SetIntegerOp(const std::string& name, int value) { SetInteger(name, value); }
    void SetTriggerOp(const std::string& name) { SetTrigger(name); }
    void ResetTriggerOp(const std::string& name) { ResetTrigger(name); }

    mutable Runtime rt_;
    mutable std::vector<std::string> reported_;
    PoseBlender blender_;
    Pose pose_;
};

}  // namespace tf
