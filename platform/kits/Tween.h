#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/Core.h"

namespace tf {

class Text;

namespace detail {
struct TweenState;
}

// How a text tween fills the characters it has not reached yet.
enum class ScrambleMode { None, Numerals };

// A handle to a running tween. Copies refer to the same tween; a handle
// outlives its tween harmlessly (IsActive() then reads false and the setters
// do nothing).
class Tween {
public:
    Tween() = default;

    // True until the tween has completed or was killed.
    bool IsActive() const;

    // Called once after the tween reached its end (after a delayed call's own
    // callback); not called when the tween is killed without completing.
    Tween& OnComplete(std::function<void()> hook);
    // true: real time, unaffected by the time scale (it also runs while the
    // game is paused); false: scaled game time.
    Tween& SetUpdate(bool ignoreTimeScale);
    // The tween dies silently with this object (a component or game object).
    Tween& SetLink(const Object& owner);

    // Stops the tween now. With complete set, it first jumps to its end: the
    // callback, the final text and the completion hook all run.
    void Kill(bool complete = false);

private:
    friend class TweenSystem;
    explicit Tween(std::weak_ptr<detail::TweenState> state) : state_(std::move(state)) {}
    std::weak_ptr<detail::TweenState> state_;
};

namespace Tweens {

// Calls callback once `delay` seconds from now, then the completion hook.
// Real time by default, so it fires while the time scale is 0. Time counts
// from the frame after the call: a call made during frame N with a delay of
// 0.25 fires in the first frame whose accumulated time since N reaches 0.25.
Tween DelayedCall(float delay, std::function<void()> callback, bool ignoreTimeScale = true);

// Turns target's text into endValue over duration seconds of game time:
// characters are revealed from the left at an even pace, and the ones not
// reached yet show random numerals (re-rolled every frame) with
// ScrambleMode::Numerals, or the old text's characters with None. With
// richText on, markup tags in endValue are copied whole and take no time.
// The tween dies with the Text.
Tween TextTo(Text& target, std::string endValue, float duration, bool richText = true,
             ScrambleMode scramble = ScrambleMode::Numerals);

// The coin-counter tween: TextTo with the number in plain decimal.
Tween CountTo(Text& target, int64_t endValue, float duration, bool richText = true,
              ScrambleMode scramble = ScrambleMode::Numerals);

// Tweens still running in the current engine.
int ActiveCount();
// Kills every tween of the current engine (without completing them).
void KillAll();

}  // namespace Tweens

// Runs the current engine's tweens in the animation phase of each frame
// (after Update, sequences and the engine's delayed calls). Created on first
// use by the functions above; tweens end with their engine.
class TweenSystem : public EngineSystem {
public:
    TweenSystem();
    ~TweenSystem() override;

    void Animate() override;

    Tween Add(std::shared_ptr<detail::TweenState> state);
    int ActiveCount() const;
    void KillAll();

private:
    std::vector<std::shared_ptr<detail::TweenState>> tweens_;
};

}  // namespace tf
