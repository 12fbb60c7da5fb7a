#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "analytics_sdk/FatalExceptionRecorder.h"
#include "analytics_sdk/IAnalyticsSdk.h"
#include "analytics_sdk/LocalEventStore.h"

namespace tf {

// The analytics SDK of this build: events go to the local event store on the
// "analytics" channel instead of a server.
//
// Its one dependency is the store: the dependency check opens it again if it
// couldn't be opened before, on a short-lived worker thread, and answers
// Available when events can be kept, UnavailablePermission when the data
// folder refuses access, UnavailableOther otherwise. Events are accepted
// under any non-empty name; an empty one is logged and dropped. The crash
// switch arms a FatalExceptionRecorder on the same store.
class LocalAnalyticsSdk final : public IAnalyticsSdk {
public:
    explicit LocalAnalyticsSdk(std::shared_ptr<LocalEventStore> store);
    // Waits for dependency checks still running (their callbacks included)
    // and disarms the crash reporter. Not to be destroyed from one of its own
    // callbacks.
    ~LocalAnalyticsSdk() override;

    void CheckAndFixDependenciesAsync(DependencyCallback onDone) override;
    void SetAnalyticsCollectionEnabled(bool enabled) override;
    void LogEvent(std::string_view name) override;
    void LogEvent(std::string_view name, const EventParameters& parameters) override;
    void SetReportUncaughtExceptionsAsFatal(bool enabled) override;

private:
    std::shared_ptr<LocalEventStore> store_;
    FatalExceptionRecorder crashes_;
    std::atomic<bool> collecting_{true};
    std::mutex checksMutex_;
    std::vector<std::jthread> checks_;
};

}  // namespace tf
