#pragma once

// Timed sequences: C++20 coroutines owned by a Behaviour.
//
//   Coroutine Blink() {
//       while (true) {
//           light->SetEnabled(!light->enabled());
//           co_await WaitForSeconds(0.5f);
//       }
//   }
//   StartCoroutine(Blink());
//
// A sequence runs at once up to its first wait; the engine resumes it when
// the wait is over. It ends with its object (destroyed or deactivated), with
// StopAllCoroutines/StopCoroutine, never with a disabled component. One
// sequence may co_await another, which then runs as part of it.

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace tf {

class Behaviour;

namespace detail {
struct Routine;
}

class [[nodiscard]] Coroutine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        detail::Routine* routine = nullptr;
        std::coroutine_handle<> continuation;
        std::exception_ptr error;

        Coroutine get_return_object() { return Coroutine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };

    Coroutine() = default;
    Coroutine(Coroutine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Coroutine& operator=(Coroutine&& o) noexcept {
        if (this != &o) {
            Reset();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    ~Coroutine() { Reset(); }

    // Awaiting a sequence from another runs it as part of the caller.
    bool await_ready() const noexcept { return !h_ || h_.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume();

    Handle Release() { return std::exchange(h_, {}); }

private:
    explicit Coroutine(Handle h) : h_(h) {}
    void Reset() {
        if (h_) {
            h_.destroy();
            h_ = {};
        }
    }
    Handle h_;
};

// Identifies a started sequence for StopCoroutine.
struct CoroutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

enum class WaitKind : uint8_t { None, Scaled, Realtime, NextFrame, EndOfFrame, Until };

namespace detail {
struct Routine {
    uint64_t id = 0;
    Behaviour* owner = nullptr;
    Coroutine::Handle root;
    std::coroutine_handle<> current;
    WaitKind wait = WaitKind::None;
    double until = 0;
    int64_t frame = 0;
    std::function<bool()> predicate;
    bool stopped = false;
    bool done = false;
    bool running = false;

    void Suspend(std::coroutine_handle<> at, WaitKind kind);
};
}  // namespace detail

// Resumes once the given seconds of game time (scaled by the time scale) have passed.
struct WaitForSeconds {
    explicit WaitForSeconds(float s) : seconds(s) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Coroutine::Handle h);
    void await_resume() const noexcept {}
};

// Resumes once the given seconds of real time have passed, whatever the time scale.
struct WaitForSecondsRealtime {
    explicit WaitForSecondsRealtime(float s) : seconds(s) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Coroutine::Handle h);
    void await_resume() const noexcept {}
};

// Resumes in the next frame, after Update.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Coroutine::Handle h);
    void await_resume() const noexcept {}
};

// Resumes at the end of this frame, after rendering.
struct WaitForEndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Coroutine::Handle h);
    void await_resume() const noexcept {}
};

// Resumes on the first frame (after Update) at which the condition holds.
struct WaitUntil {
    explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
    std::function<bool()> condition;
    bool await_ready() const { return condition(); }
    void await_suspend(Coroutine::Handle h);
    void await_resume() const noexcept {}
};

// Runs every sequence of the engine. Owned by the Engine.
class CoroutineScheduler {
public:
    CoroutineScheduler() = default;
    ~CoroutineScheduler();
    CoroutineScheduler(const CoroutineScheduler&) = delete;
    CoroutineScheduler& operator=(const CoroutineScheduler&) = delete;

    CoroutineHandle Start(Behaviour& owner, Coroutine seq);
    void Stop(CoroutineHandle handle);
    void StopAll(const Behaviour& owner);
    // After Update: sequences waiting for the next frame, a time or a condition.
    void ResumeAfterUpdate();
    // After rendering: sequences waiting for the end of the frame.
    void ResumeEndOfFrame();
    size_t RunningCount() const;
    // Ends every sequence at once (engine shutdown).
    void Clear();

private:
    void Resume(detail::Routine& r);
    void Purge();
    std::vector<std::unique_ptr<detail::Routine>> routines_;
    uint64_t nextId_ = 1;
    bool purgeNeeded_ = false;
};

}  // namespace tf
