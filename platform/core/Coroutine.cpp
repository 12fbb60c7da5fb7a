/*
 * Runs sequences as coroutines, with one Routine for each started sequence. Its root is the
 * outermost frame and its current the frame to resume next. Awaiting a wait object records in the
 * Routine what it waits for, and the two resume passes continue it once that is met. Stopping just
 * sets a mark; Purge destroys the frames at the end of a pass.
 */
#include "core/Coroutine.h"

#include <algorithm>

#include "core/Component.h"
#include "core/Engine.h"
#include "core/Log.h"
#include "core/Time.h"

namespace tf {

// A nested sequence hands control straight back to the one awaiting it. The outermost has no
// continuation, so it marks the routine done and returns to Resume.
std::coroutine_handle<> Coroutine::FinalAwaiter::await_suspend(Handle h) noexcept {
    promise_type& p = h.promise();
    if (p.continuation) {
        return p.continuation;
    }
    if (p.routine) {
        p.routine->done = true;
    }
    return std::noop_coroutine();
}

// The child shares its parent's routine, so a wait inside it holds up the whole sequence.
// Returning its handle starts it at once.
std::coroutine_handle<> Coroutine::await_suspend(Handle parent) noexcept {
    h_.promise().continuation = parent;
    h_.promise().routine = parent.promise().routine;
    if (h_.promise().routine) {
        h_.promise().routine->current = h_;
    }
    return h_;
}

// Rethrows a child's error inside the parent, which may catch it; uncaught, it climbs to the root,
// where Resume logs it.
void Coroutine::await_resume() {
    if (h_ && h_.promise().error) {
        std::rethrow_exception(h_.promise().error);
    }
}

void detail::Routine::Suspend(std::coroutine_handle<> at, WaitKind kind) {
    current = at;
    wait = kind;
    // The passes after Update compare this with the current frame, so even a wait of 0 seconds
    // lasts until the next frame.
    frame = Time::frameCount;
}

void WaitForSeconds::await_suspend(Coroutine::Handle h) {
    detail::Routine* r = h.promise().routine;
    r->Suspend(h, WaitKind::Scaled);
    r->until = Time::timeAsDouble + seconds;
}

void WaitForSecondsRealtime::await_suspend(Coroutine::Handle h) {
    detail::Routine* r = h.promise().routine;
    r->Suspend(h, WaitKind::Realtime);
    r->until = Time::unscaledTimeAsDouble + seconds;
}

void NextFrame::await_suspend(Coroutine::Handle h) {
    h.promise().routine->Suspend(h, WaitKind::NextFrame);
}

void WaitForEndOfFrame::await_suspend(Coroutine::Handle h) {
    h.promise().routine->Suspend(h, WaitKind::EndOfFrame);
}

void WaitUntil::await_suspend(Coroutine::Handle h) {
    detail::Routine* r = h.promise().routine;
    r->Suspend(h, WaitKind::Until);
    r->predicate = std::move(condition);
}

CoroutineScheduler::~CoroutineScheduler() {
    Clear();
}

void CoroutineScheduler::Clear() {
    for (auto& r : routines_) {
        if (r->root) {
            r->root.destroy();
            r->root = {};
        }
    }
    routines_.clear();
}

// Takes the frame over from seq; from here Purge or Clear destroys it. An empty sequence gives an
// empty handle.
CoroutineHandle CoroutineScheduler::Start(Behaviour& owner, Coroutine seq) {
    Coroutine::Handle h = seq.Release();
    if (!h) {
        return {};
    }
    auto routine = std::make_unique<detail::Routine>();
    routine->id = nextId_++;
    routine->owner = &owner;
    routine->root = h;
    routine->current = h;
    h.promise().routine = routine.get();
    // Stays valid when routines_ grows, which happens if the first step starts further sequences.
    detail::Routine* r = routine.get();
    routines_.push_back(std::move(routine));
    Resume(*r);
    return {r->id};
}

void CoroutineScheduler::Resume(detail::Routine& r) {
    r.wait = WaitKind::None;
    // While this is set the passes skip the routine and Purge leaves its frame alone, since that
    // frame is executing.
    r.running = true;
    r.current.resume();
    r.running = false;
    if (r.done || r.root.done()) {
        r.done = true;
        if (r.root.promise().error) {
            try {
                std::rethrow_exception(r.root.promise().error);
            } catch (const std::exception& e) {
                // The step may have destroyed its own owner, so the failure is logged only while
                // the owner is alive.
                if (r.owner->IsAlive()) {
                    LogCallbackFailure(*r.owner, "sequence", e.what());
                }
            }
        }
        purgeNeeded_ = true;
    }
}

void CoroutineScheduler::Stop(CoroutineHandle handle) {
    for (auto& r : routines_) {
        if (r->id == handle.id) {
            // The caller may be the very sequence being stopped, so its frame has to survive this
            // call.
            r->stopped = true;
            purgeNeeded_ = true;
        }
    }
}

void CoroutineScheduler::StopAll(const Behaviour& owner) {
    for (auto& r : routines_) {
        if (r->owner == &owner && !r->stopped) {
            r->stopped = true;
            purgeNeeded_ = true;
        }
    }
}

void CoroutineScheduler::ResumeAfterUpdate() {
    // Sequences started during the pass are left for a later one. Indexing is needed because such
    // a start can reallocate the vector.
    const size_t n = routines_.size();
    for (size_t i = 0; i < n; ++i) {
        detail::Routine& r = *routines_[i];
        if (r.stopped || r.done || r.running) {
            continue;
        }
        bool ready = false;
        switch (r.wait) {
            case WaitKind::NextFrame:
                ready = r.frame < Time::frameCount;
                break;
            // The tolerance absorbs float rounding of accumulated frame times.
            case WaitKind::Scaled:
                // With until at 10.5, a time of 10.4999995 already counts as reached.
                ready = r.frame < Time::frameCount && Time::timeAsDouble + 1e-6 >= r.until;
                break;
            case WaitKind::Realtime:
                ready = r.frame < Time::frameCount && Time::unscaledTimeAsDouble + 1e-6 >= r.until;
                break;
            case WaitKind::Until:
                if (r.frame < Time::frameCount) {
                    try {
                        ready = r.predicate();
                    } catch (const std::exception& e) {
                        LogCallbackFailure(*r.owner, "sequence condition", e.what());
                        // A condition that throws ends its own sequence; the others go on.
                        r.stopped = true;
                        purgeNeeded_ = true;
                    }
                }
                break;
            default:
                break;
        }
        if (ready) {
            Resume(r);
        }
    }
    Purge();
}

void CoroutineScheduler::ResumeEndOfFrame() {
    const size_t n = routines_.size();
    for (size_t i = 0; i < n; ++i) {
        detail::Routine& r = *routines_[i];
        // No frame test here: a wait begun during Update ends in the same frame. A sequence that
        // waits again is not visited twice in one pass.
        if (!r.stopped && !r.done && !r.running && r.wait == WaitKind::EndOfFrame) {
            Resume(r);
        }
    }
    Purge();
}

void CoroutineScheduler::Purge() {
    if (!purgeNeeded_) {
        return;
    }
    // Cleared first, so that a stop requested while frames are destroyed is kept for the next
    // Purge.
    purgeNeeded_ = false;
    // Frames are destroyed outside any resume, so a sequence that stops
    // itself finishes its current step first.
    std::vector<Coroutine::Handle> doomed;
    std::erase_if(routines_, [&](const std::unique_ptr<detail::Routine>& r) {
        if ((r->stopped || r->done) && !r->running) {
            doomed.push_back(r->root);
            return true;
        }
        return false;
    });
    // Destroying a frame runs the destructors of its locals, which may call the scheduler, so it
    // waits until routines_ is no longer being changed.
    for (Coroutine::Handle h : doomed) {
        h.destroy();
    }
}

// Leaves out routines that are marked but not yet purged.
size_t CoroutineScheduler::RunningCount() const {
    return static_cast<size_t>(std::count_if(
        routines_.begin(), routines_.end(), [](const auto& r) { return !r->stopped && !r->done; }));
}

}  // namespace tf
