#pragma once

#include <string>
#include <string_view>

#include "analytics_sdk/IRevenueAnalyticsSdk.h"
#include "core/Core.h"
#include "game_flow/PrefKeys.h"

namespace tf {

struct AdInfo;

// The revenue analytics channel: session start and end, the first launch and
// one ad event per paid impression. Its object survives scene loads.
class ByteBrewCustomEvents : public Behaviour {
public:
    TF_COMPONENT(ByteBrewCustomEvents, Behaviour)

    // The channel; the last one created replaces an earlier one.
    static inline Ref<ByteBrewCustomEvents> Instance;
    // Present (as "true") once the first launch has been reported.
    static constexpr std::string_view FirstSessionKey = PrefKeys::FirstSessionKeyByteBrew;

    void Awake() override;
    void Start() override;
    // The session ends with the application.
    void OnApplicationQuit() override;

    void LogFirstLaunchEvent();
    void LogSessionStartEvent(const std::string& value);
    void LogSessionEnd(const std::string& value);
    // One paid impression: its kind, network, placement and revenue.
    void ByteBrewRevenueReport_Max(const AdInfo& adInfo, AnalyticsAdType adType);
};

}  // namespace tf
