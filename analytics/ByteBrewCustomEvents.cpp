/*
 * Sends session events and advert revenue to the revenue analytics SDK. Awake publishes the
 * instance that the ad adapter uses for its reports. Only the session end is sent from here
 * unprompted, on quit; the first-launch and session-start events need a caller.
 */
#include "analytics/ByteBrewCustomEvents.h"

#include <charconv>

#include "ads_sdk/AdInfo.h"
#include "analytics_sdk/RevenueAnalyticsSdk.h"
#include "prefs/PlayerPrefs.h"

namespace tf {

namespace {

// The shortest decimal that reads back as the same revenue ("0.0015").
std::string RevenueText(double revenue) {
    char buffer[64];
    // The result has no terminating zero, so the string is built up to the returned end. The
    // shortest form of a double needs at most 24 characters, well within 64.
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, revenue);
    return error == std::errc() ? std::string(buffer, end) : std::string("NaN");
}

}  // namespace

void ByteBrewCustomEvents::Awake() {
    Instance = this;
}

void ByteBrewCustomEvents::Start() {
    DontDestroyOnLoad(&gameObject());
}

void ByteBrewCustomEvents::OnApplicationQuit() {
    LogSessionEnd("session_end");
}

void ByteBrewCustomEvents::LogFirstLaunchEvent() {
    // Only the presence of the key counts, not its value. It is stored before the event is sent,
    // so later calls return here.
    if (PlayerPrefs::HasKey(FirstSessionKey)) {
        return;
    }
    PlayerPrefs::SetString(FirstSessionKey, "true");
    RevenueAnalyticsSdk::Get().NewCustomEvent("launch_first_time");
}

void ByteBrewCustomEvents::LogSessionStartEvent(const std::string& value) {
    RevenueAnalyticsSdk::Get().NewCustomEvent(value);
}

void ByteBrewCustomEvents::LogSessionEnd(const std::string& value) {
    RevenueAnalyticsSdk::Get().NewCustomEvent(value);
}

void ByteBrewCustomEvents::ByteBrewRevenueReport_Max(const AdInfo& adInfo, AnalyticsAdType adType) {
    RevenueAnalyticsSdk::Get().TrackAdEvent(adType, adInfo.networkName, adInfo.placement,
                                            adInfo.revenue);
    Log::Info("===> AdType  " + std::string(AnalyticsAdTypeName(adType)) +
              "       ===> AdProvider  " + adInfo.networkName + "===> AdPlacement  " +
              adInfo.placement + "       ===> AdRevenue  " + RevenueText(adInfo.revenue));
}

void ByteBrewCustomEvents::Reflect(TypeBuilder<ByteBrewCustomEvents>& t) {
    t.Op("LogFirstLaunchEvent", &ByteBrewCustomEvents::LogFirstLaunchEvent);
    t.Op("LogSessionStartEvent", &ByteBrewCustomEvents::LogSessionStartEvent);
    t.Op("LogSessionEnd", &ByteBrewCustomEvents::LogSessionEnd);
}

TF_REGISTER(ByteBrewCustomEvents)

}  // namespace tf

TF_ENGINE_STATIC(tf::ByteBrewCustomEvents::Instance)
