/*
 * Turns analytics calls into rows of the local event store on one channel. An event passes the
 * collection switch and the name check before it is appended. Dependency checks run on worker
 * threads kept in checks_ under checksMutex_, and the crash switch is forwarded to a recorder that
 * shares the store.
 */
#include "analytics_sdk/LocalAnalyticsSdk.h"

#include <utility>

#include "core/Log.h"

namespace tf {
namespace {

constexpr const char* kChannel = "analytics";

DependencyStatus StatusOf(LocalEventStore::State state) {
    switch (state) {
        case LocalEventStore::State::Open:
            return DependencyStatus::Available;
        case LocalEventStore::State::NoPermission:
            return DependencyStatus::UnavailablePermission;
        case LocalEventStore::State::Unusable:
            break;
    }
    return DependencyStatus::UnavailableOther;
}

}  // namespace

LocalAnalyticsSdk::LocalAnalyticsSdk(std::shared_ptr<LocalEventStore> store)
    : store_(std::move(store)), crashes_(store_) {}

LocalAnalyticsSdk::~LocalAnalyticsSdk() {
    std::vector<std::jthread> running;
    {
        // The threads are moved out so that joining happens without the lock; a worker that needs
        // checksMutex_ to finish can't deadlock with this wait.
        std::lock_guard lock(checksMutex_);
        running.swap(checks_);
    }
    // jthread joins as it goes.
    running.clear();
}

void LocalAnalyticsSdk::CheckAndFixDependenciesAsync(DependencyCallback onDone) {
    std::lock_guard lock(checksMutex_);
    // The worker has its own share of the store and doesn't use this.
    checks_.emplace_back([store = store_, onDone = std::move(onDone)] {
        const DependencyStatus status = StatusOf(store->Reopen());
        if (onDone) {
            onDone(status);
        }
    });
}

void LocalAnalyticsSdk::SetAnalyticsCollectionEnabled(bool enabled) {
    // exchange returns the old value, so switching on what is already on logs nothing.
    if (collecting_.exchange(enabled) != enabled) {
        Log::Info(enabled ? "analytics: collection switched on"
                          : "analytics: collection switched off");
    }
}

void LocalAnalyticsSdk::LogEvent(std::string_view name) {
    LogEvent(name, {});
}

void LocalAnalyticsSdk::LogEvent(std::string_view name, const EventParameters& parameters) {
    if (!collecting_) {
        return;
    }
    if (name.empty()) {
        Log::Warning("analytics: an event without a name was dropped");
        return;
    }
    store_->Append(kChannel, name, parameters);
}

void LocalAnalyticsSdk::SetReportUncaughtExceptionsAsFatal(bool enabled) {
    crashes_.SetArmed(enabled);
}

}  // namespace tf
