#include "analytics/InitializeByteBrew.h"

#include <string>

#include "analytics/ByteBrewCustomEvents.h"
#include "analytics_sdk/RevenueAnalyticsSdk.h"
#include "core/Settings.h"
#include "kits/Tween.h"

namespace tf {

namespace {

// The service's credentials are kept per platform in the settings.
#if defined(__ANDROID__)
constexpr std::string_view kPlatform = "android";
#else
constexpr std::string_view kPlatform = "linux";
#endif

std::string SettingPath(std::string_view key) {
    return "revenueAnalytics." + std::string(kPlatform) + "." + std::string(key);
}

}  // namespace

void InitializeByteBrew::Start() {
    RevenueAnalyticsSdk::Get().Initialize(Settings::GetString(SettingPath("gameId")),
                                          Settings::GetString(SettingPath("sdkKey")));
    // Real time, so a paused game still reports its session.
    Tweens::DelayedCall(kSessionReportDelay, [] {
        if (ByteBrewCustomEvents* channel = ByteBrewCustomEvents::Instance.Get()) {
            channel->LogFirstLaunchEvent();
            channel->LogSessionStartEvent("session_start");
        }
    });
}

void InitializeByteBrew::Reflect(TypeBuilder<InitializeByteBrew>&) {}

TF_REGISTER(InitializeByteBrew)

}  // namespace tf
