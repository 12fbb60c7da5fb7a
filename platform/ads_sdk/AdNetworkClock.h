#pragma once

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "core/Engine.h"

namespace tf {

// The local ad network's sense of time and its worker thread. Jobs are due
// a number of seconds of real frame time after they were scheduled; time
// moves on only when Advance is called, which the current engine does at
// the start of every frame (AdNetworkClockSystem). Due jobs run on the
// worker thread while Advance waits for them, so the answers of the network
// come from another thread, yet always at the same point of the same frame
// however fast the frames run (a headless bot run gets the same ads as a
// player).
class AdNetworkClock {
public:
    AdNetworkClock();
    ~AdNetworkClock();
    AdNetworkClock(const AdNetworkClock&) = delete;
    AdNetworkClock& operator=(const AdNetworkClock&) = delete;

    // Runs `job` on the worker thread once `delaySeconds` have passed.
    void Schedule(double delaySeconds, std::function<void()> job);
    // Moves time on by `seconds` and returns once every job due by then has
    // run. Called from the main thread only.
    void Advance(double seconds);
    // Ends the worker; jobs not yet due are dropped.
    void Stop();

    // Makes the current engine (if any) advance this clock every frame.
    static void DriveFromCurrentEngine(const std::shared_ptr<AdNetworkClock>& clock);

private:
    struct Job {
        double due;
        std::function<void()> run;
    };
    bool HasDueJob() const;
    void WorkerLoop();

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<Job> jobs_;
    double now_ = 0;
    bool running_ = false;
    bool stopping_ = false;
    std::thread worker_;
};

// Advances the ad network clocks of this engine by each frame's real time,
// first thing in the frame.
class AdNetworkClockSystem : public EngineSystem {
public:
    void SampleInput() override;
    void Add(std::weak_ptr<AdNetworkClock> clock);

private:
    std::vector<std::weak_ptr<AdNetworkClock>> clocks_;
};

}  // namespace tf
