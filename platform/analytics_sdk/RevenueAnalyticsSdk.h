#pragma once

#include <memory>

#include "analytics_sdk/IRevenueAnalyticsSdk.h"

namespace tf {

// Where the game finds the second analytics SDK. Unless another one is
// installed it is a LocalRevenueAnalyticsSdk on LocalEventStore::Shared(),
// created on first use.
class RevenueAnalyticsSdk {
public:
    // The installed SDK. The reference stays valid until Install or Reset.
    static IRevenueAnalyticsSdk& Get();
    // Makes `sdk` the one Get returns (tests, tools); null goes back to the
    // default on the next Get. Replacing the SDK while another thread is in
    // one of its calls is not allowed.
    static void Install(std::unique_ptr<IRevenueAnalyticsSdk> sdk);
    static void Reset() { Install(nullptr); }
};

}  // namespace tf
