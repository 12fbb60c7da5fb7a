#pragma once

#include <memory>

#include "analytics_sdk/IAnalyticsSdk.h"

namespace tf {

// Where the game finds the analytics SDK. Unless another one is installed it
// is a LocalAnalyticsSdk on LocalEventStore::Shared(), created on first use.
class AnalyticsSdk {
public:
    // The installed SDK. The reference stays valid until Install or Reset.
    static IAnalyticsSdk& Get();
    // Makes `sdk` the one Get returns (tests, tools); null goes back to the
    // default on the next Get. Replacing the SDK while another thread is in
    // one of its calls is not allowed.
    static void Install(std::unique_ptr<IAnalyticsSdk> sdk);
    // Drops the current SDK (waiting for its dependency checks); the next Get
    // makes a default one.
    static void Reset() { Install(nullptr); }
};

}  // namespace tf
