#pragma once

#include <atomic>
#include <memory>

#include "analytics_sdk/IRevenueAnalyticsSdk.h"
#include "analytics_sdk/LocalEventStore.h"

namespace tf {

// The second analytics SDK of this build: its events go to the local event
// store on the "revenue" channel. A custom event is stored under its name
// with no parameters; an ad event as "ad_impression" with the parameters
// ad_type (the type's name), ad_provider and ad_unit, and the revenue.
//
// Initialisation needs a non-empty game id and SDK key; the credentials are
// only checked for presence and then forgotten. Until it succeeds, events
// are dropped, with one warning.
class LocalRevenueAnalyticsSdk final : public IRevenueAnalyticsSdk {
public:
    explicit LocalRevenueAnalyticsSdk(std::shared_ptr<LocalEventStore> store);

    void Initialize(std::string_view gameId, std::string_view sdkKey) override;
    bool IsInitialized() const override;
    void NewCustomEvent(std::string_view name) override;
    void TrackAdEvent(AnalyticsAdType type, std::string_view adProvider,
                      std::string_view adUnitName, double revenue) override;

private:
    // Whether an event may be stored now; warns once when not.
    bool Accepting();

    std::shared_ptr<LocalEventStore> store_;
    std::atomic<bool> initialized_{false};
    std::atomic<bool> warnedUninitialized_{false};
};

}  // namespace tf
