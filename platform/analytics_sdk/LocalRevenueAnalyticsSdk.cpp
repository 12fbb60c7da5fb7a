/*
 * Stores custom events and ad impressions on the revenue channel once Initialize has accepted the
 * credentials. Both event methods ask Accepting first, which reads the initialised flag and warns
 * about the first dropped event. The flags are atomic, so this class needs no mutex; the store
 * does its own locking.
 */
#include "analytics_sdk/LocalRevenueAnalyticsSdk.h"

#include <string>
#include <utility>

#include "core/Log.h"

namespace tf {
namespace {

constexpr const char* kChannel = "revenue";

}  // namespace

LocalRevenueAnalyticsSdk::LocalRevenueAnalyticsSdk(std::shared_ptr<LocalEventStore> store)
    : store_(std::move(store)) {}

void LocalRevenueAnalyticsSdk::Initialize(std::string_view gameId, std::string_view sdkKey) {
    // After a success further calls end here, whatever their arguments; after a failure the call
    // can be repeated.
    if (initialized_) {
        return;
    }
    // The credentials are secrets: the log names which one is missing, never
    // what either holds.
    if (gameId.empty() || sdkKey.empty()) {
        // When both are empty only the game id is named.
        Log::Error(std::string("analytics: revenue channel not initialised: the ") +
                   (gameId.empty() ? "game id" : "SDK key") + " is empty");
        return;
    }
    initialized_ = true;
    Log::Info("analytics: revenue channel initialised");
}

bool LocalRevenueAnalyticsSdk::IsInitialized() const {
    return initialized_;
}

bool LocalRevenueAnalyticsSdk::Accepting() {
    if (initialized_) {
        return true;
    }
    // exchange lets just one caller see false, even when several threads arrive together.
    if (!warnedUninitialized_.exchange(true)) {
        Log::Warning("analytics: revenue channel is not initialised; its events are dropped");
    }
    return false;
}

void LocalRevenueAnalyticsSdk::NewCustomEvent(std::string_view name) {
    if (!Accepting()) {
        return;
    }
    if (name.empty()) {
        Log::Warning("analytics: a custom event without a name was dropped");
        return;
    }
    store_->Append(kChannel, name);
}

void LocalRevenueAnalyticsSdk::TrackAdEvent(AnalyticsAdType type, std::string_view adProvider,
                                            std::string_view adUnitName, double revenue) {
    if (!Accepting()) {
        return;
    }
    // The revenue isn't checked here: the store leaves out a non-finite one but keeps the row.
    store_->Append(kChannel, "ad_impression",
                   {{"ad_type", std::string(AnalyticsAdTypeName(type))},
                    {"ad_provider", std::string(adProvider)},
                    {"ad_unit", std::string(adUnitName)}},
                   revenue);
}

}  // namespace tf
