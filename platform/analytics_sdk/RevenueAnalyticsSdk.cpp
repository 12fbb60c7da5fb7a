/*
 * Holds the process's one revenue SDK behind a mutex: Get creates the local one when the slot is
 * empty, and Install swaps in another.
 */
#include "analytics_sdk/RevenueAnalyticsSdk.h"

#include <mutex>
#include <utility>

#include "analytics_sdk/LocalRevenueAnalyticsSdk.h"

namespace tf {
namespace {

struct Slot {
    std::mutex mutex;
    std::unique_ptr<IRevenueAnalyticsSdk> sdk;
};

Slot& Installed() {
    static Slot slot;
    return slot;
}

}  // namespace

IRevenueAnalyticsSdk& RevenueAnalyticsSdk::Get() {
    Slot& s = Installed();
    std::lock_guard lock(s.mutex);
    if (!s.sdk) {
        s.sdk = std::make_unique<LocalRevenueAnalyticsSdk>(LocalEventStore::Shared());
    }
    return *s.sdk;
}

void RevenueAnalyticsSdk::Install(std::unique_ptr<IRevenueAnalyticsSdk> sdk) {
    Slot& s = Installed();
    // Declared outside the locked block, so the replaced SDK is destroyed after the mutex is
    // released and its destructor can't block on it.
    std::unique_ptr<IRevenueAnalyticsSdk> old;
    {
        std::lock_guard lock(s.mutex);
        old = std::exchange(s.sdk, std::move(sdk));
    }
}

}  // namespace tf
