#include "kits/Tween.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "kits/TweenTextScramble.h"
#include "ui/Text.h"

namespace tf {

namespace detail {

// One running tween. `step` shows the tween at a progress of 0..1 and
// returns false when its target is gone (the tween then dies silently).
struct TweenState {
    float duration = 0;
    double elapsed = 0;
    bool ignoreTimeScale = false;
    bool active = true;
    int64_t createdFrame = 0;
    std::function<bool(float progress)> step;
    std::function<void()> callback;
    std::function<void()> onComplete;
    std::shared_ptr<Liveness> link;
};

}  // namespace detail

namespace {

// Accumulated float frame times land a hair short of round delays
// (5 × 0.05 < 0.25); this keeps such a delay from waiting one frame more.
constexpr double kTimeTolerance = 1e-6;

template <class F>
void RunGuarded(const char* what, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        Log::Error(std::string("tween: ") + what + " failed: " + e.what());
    }
}

bool LinkAlive(const detail::TweenState& s) {
    return !s.link || s.link->alive;
}

// Runs the tween's end: final state, callback, completion hook.
void Finish(detail::TweenState& s) {
    s.active = false;
    if (s.step && !s.step(1.f)) {
        return;
    }
    if (s.callback) {
        RunGuarded("callback", s.callback);
    }
    if (s.onComplete) {
        RunGuarded("completion hook", s.onComplete);
    }
}

}  // namespace

// ---------------------------------------------------------------------------
// Tween handle

bool Tween::IsActive() const {
    auto s = state_.lock();
    return s && s->active && LinkAlive(*s);
}

Tween& Tween::OnComplete(std::function<void()> hook) {
    if (auto s = state_.lock()) {
        s->onComplete = std::move(hook);
    }
    return *this;
}

Tween& Tween::SetUpdate(bool ignoreTimeScale) {
    if (auto s = state_.lock()) {
        s->ignoreTimeScale = ignoreTimeScale;
    }
    return *this;
}

Tween& Tween::SetLink(const Object& owner) {
    if (auto s = state_.lock()) {
        s->link = owner.Life();
    }
    return *this;
}

void Tween::Kill(bool complete) {
    auto s = state_.lock();
    if (!s || !s->active) {
        return;
    }
    if (complete && LinkAlive(*s)) {
        Finish(*s);
    }
    s->active = false;
}

// ---------------------------------------------------------------------------
// The system

TweenSystem::TweenSystem() = default;
TweenSystem::~TweenSystem() = default;

Tween TweenSystem::Add(std::shared_ptr<detail::TweenState> state) {
    state->createdFrame = Time::frameCount;
    Tween handle(state);
    tweens_.push_back(std::move(state));
    return handle;
}

void TweenSystem::Animate() {
    // Callbacks may start new tweens (appended, first advanced next frame)
    // or kill others; walk by index over the tweens present now.
    const size_t n = tweens_.size();
    for (size_t i = 0; i < n; ++i) {
        std::shared_ptr<detail::TweenState> s = tweens_[i];
        if (!s->active || !LinkAlive(*s)) {
            s->active = false;
            continue;
        }
        if (s->createdFrame == Time::frameCount) {
            continue;
        }
        s->elapsed += s->ignoreTimeScale ? Time::unscaledDeltaTime : Time::deltaTime;
        if (s->elapsed + kTimeTolerance >= s->duration) {
            Finish(*s);
        } else if (s->step) {
            const float progress =
                s->duration > 0 ? static_cast<float>(s->elapsed / s->duration) : 1;
            if (!s->step(progress)) {
                s->active = false;
            }
        }
    }
    std::erase_if(tweens_, [](const auto& s) { return !s->active; });
}

int TweenSystem::ActiveCount() const {
    return static_cast<int>(std::count_if(
        tweens_.begin(), tweens_.end(), [](const auto& s) { return s->active && LinkAlive(*s); }));
}

void TweenSystem::KillAll() {
    // Only marked: this may run from a callback while Animate walks the list,
    // which drops the dead ones at its end.
    for (auto& s : tweens_) {
        s->active = false;
    }
}

// ---------------------------------------------------------------------------
// Starting tweens

namespace Tweens {

Tween DelayedCall(float delay, std::function<void()> callback, bool ignoreTimeScale) {
    auto s = std::make_shared<detail::TweenState>();
    s->duration = std::max(0.f, delay);
    s->ignoreTimeScale = ignoreTimeScale;
    s->callback = std::move(callback);
    return Engine::Current().System<TweenSystem>().Add(std::move(s));
}

Tween TextTo(Text& target, std::string endValue, float duration, bool richText,
             ScrambleMode scramble) {
    auto s = std::make_shared<detail::TweenState>();
    s->duration = std::max(0.f, duration);
    // Each tween scrambles its own way, yet a run replays the same way.
    static uint32_t tweenNumber = 0;
    auto scrambler = std::make_shared<TweenTextScramble>(target.text, std::move(endValue), richText,
                                                         scramble, 0x5eed + ++tweenNumber);
    Ref<Text> text(target);
    s->step = [text, scrambler](float progress) {
        Text* t = text.Get();
        if (!t) {
            return false;
        }
        t->text = scrambler->At(progress);
        return true;
    };
    s->link = target.Life();
    return Engine::Current().System<TweenSystem>().Add(std::move(s));
}

Tween CountTo(Text& target, int64_t endValue, float duration, bool richText,
              ScrambleMode scramble) {
    return TextTo(target, std::to_string(endValue), duration, richText, scramble);
}

int ActiveCount() {
    auto* system = Engine::Current().FindSystem<TweenSystem>();
    return system ? system->ActiveCount() : 0;
}

void KillAll() {
    if (auto* system = Engine::Current().FindSystem<TweenSystem>()) {
        system->KillAll();
    }
}

}  // namespace Tweens

}  // namespace tf
