#include "analytics_sdk/AnalyticsSdk.h"

#include <mutex>
#include <utility>

#include "analytics_sdk/FatalExceptionRecorder.h"
#include "analytics_sdk/LocalAnalyticsSdk.h"

namespace tf {
namespace {

struct Slot {
    std::mutex mutex;
    std::unique_ptr<IAnalyticsSdk> sdk;
};

Slot& Installed() {
    // The installed SDK disarms its crash recorder when it is destroyed at
    // exit, so the recorders' shared state is made first and goes last.
    FatalExceptionRecorder::Prepare();
    static Slot slot;
    return slot;
}

}  // namespace

IAnalyticsSdk& AnalyticsSdk::Get() {
    Slot& s = Installed();
    std::lock_guard lock(s.mutex);
    if (!s.sdk) {
        s.sdk = std::make_unique<LocalAnalyticsSdk>(LocalEventStore::Shared());
    }
    return *s.sdk;
}

void AnalyticsSdk::Install(std::unique_ptr<IAnalyticsSdk> sdk) {
    Slot& s = Installed();
    std::unique_ptr<IAnalyticsSdk> old;
    {
        std::lock_guard lock(s.mutex);
        old = std::exchange(s.sdk, std::move(sdk));
    }
    // Destroyed outside the lock: it may wait for its own worker threads.
}

}  // namespace tf
