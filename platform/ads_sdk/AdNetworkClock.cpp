/*
 * Runs delayed jobs on a worker thread in step with frame time. Schedule queues a job against
 * now_, and Advance moves now_ and blocks until the worker has run what is due. One mutex guards
 * the queue, the time and the flags, and one condition variable carries the wake-ups both ways.
 */
#include "ads_sdk/AdNetworkClock.h"

#include <algorithm>
#include <utility>

#include "core/Time.h"

namespace tf {

// The worker uses the other members at once, so worker_ must stay the last one declared.
AdNetworkClock::AdNetworkClock() : worker_([this] { WorkerLoop(); }) {}

AdNetworkClock::~AdNetworkClock() {
    Stop();
}

void AdNetworkClock::Stop() {
    {
        std::lock_guard lock(mutex_);
        if (stopping_) {
            return;
        }
        stopping_ = true;
    }
    changed_.notify_all();
    if (worker_.joinable()) {
        worker_.join();
    }
}

void AdNetworkClock::Schedule(double delaySeconds, std::function<void()> job) {
    std::lock_guard lock(mutex_);
    // With now_ at 5, a delay of 2 is due at 7, and a negative delay counts as 0.
    jobs_.push_back({now_ + std::max(0.0, delaySeconds), std::move(job)});
}

bool AdNetworkClock::HasDueJob() const {
    return std::any_of(jobs_.begin(), jobs_.end(), [&](const Job& j) { return j.due <= now_; });
}

void AdNetworkClock::Advance(double seconds) {
    std::unique_lock lock(mutex_);
    if (stopping_) {
        return;
    }
    now_ += std::max(0.0, seconds);
    changed_.notify_all();
    // A job leaves the queue before it runs, so running_ is tested too; otherwise Advance could
    // return in the middle of the last job.
    changed_.wait(lock, [&] { return stopping_ || (!running_ && !HasDueJob()); });
}

void AdNetworkClock::WorkerLoop() {
    std::unique_lock lock(mutex_);
    while (true) {
        changed_.wait(lock, [&] { return stopping_ || HasDueJob(); });
        if (stopping_) {
            return;
        }
        // Earliest first; jobs due at the same time in the order scheduled.
        auto next = std::min_element(jobs_.begin(), jobs_.end(),
                                     [](const Job& a, const Job& b) { return a.due < b.due; });
        std::function<void()> run = std::move(next->run);
        jobs_.erase(next);
        running_ = true;
        // The lock is released so that a job can itself call Schedule without deadlocking.
        lock.unlock();
        run();
        lock.lock();
        running_ = false;
        changed_.notify_all();
    }
}

void AdNetworkClock::DriveFromCurrentEngine(const std::shared_ptr<AdNetworkClock>& clock) {
    if (Engine* engine = Engine::TryCurrent()) {
        engine->System<AdNetworkClockSystem>().Add(clock);
    }
}

void AdNetworkClockSystem::Add(std::weak_ptr<AdNetworkClock> clock) {
    auto target = clock.lock();
    for (const auto& c : clocks_) {
        // A clock listed twice would advance twice per frame.
        if (c.lock() == target) {
            return;
        }
    }
    clocks_.push_back(std::move(clock));
}

void AdNetworkClockSystem::SampleInput() {
    std::erase_if(clocks_, [](const auto& c) { return c.expired(); });
    for (const auto& c : clocks_) {
        if (auto clock = c.lock()) {
            clock->Advance(Time::unscaledDeltaTime);
        }
    }
}

}  // namespace tf
