#pragma once

#include <string_view>

namespace tf {

// The kinds of advert the revenue channel tells apart. MRECs count as banners.
enum class AnalyticsAdType {
    Interstitial = 0,
    Reward = 1,
    Banner = 2,
};

// The value's name as written in the enumeration ("Reward"), for log lines.
constexpr std::string_view AnalyticsAdTypeName(AnalyticsAdType type) {
    switch (type) {
        case AnalyticsAdType::Interstitial:
            return "Interstitial";
        case AnalyticsAdType::Reward:
            return "Reward";
        case AnalyticsAdType::Banner:
            return "Banner";
    }
    return "Unknown";
}

// The second analytics service: sessions, the first launch and advertising
// revenue. The game reaches it through RevenueAnalyticsSdk::Get().
//
// What the game calls:
//   - when the first scene runs: Initialize(gameId, sdkKey), with the game
//     identifier and SDK key of this platform from the settings;
//   - a quarter second later "launch_first_time" (first launch only) and
//     "session_start", and "session_end" when the application quits:
//     NewCustomEvent(name);
//   - for each paid ad impression: TrackAdEvent(type, network name,
//     placement, revenue).
//
// Threads: calls are made from the main thread; they may also come from any
// other thread. None of them waits on the network.
class IRevenueAnalyticsSdk {
public:
    virtual ~IRevenueAnalyticsSdk() = default;

    // Starts the SDK with the game's credentials. They are used to reach the
    // service only, never written to the log or to disk. Events sent before
    // a successful initialisation are dropped. A second call changes nothing.
    virtual void Initialize(std::string_view gameId, std::string_view sdkKey) = 0;
    virtual bool IsInitialized() const = 0;

    virtual void NewCustomEvent(std::string_view name) = 0;

    // One paid impression: its kind, the ad network that served it, the ad
    // unit (placement) it was shown in, and the revenue it earned.
    virtual void TrackAdEvent(AnalyticsAdType type, std::string_view adProvider,
                              std::string_view adUnitName, double revenue) = 0;
};

}  // namespace tf
