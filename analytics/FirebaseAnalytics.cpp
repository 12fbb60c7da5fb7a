/*
 * Turns moments of play into event names and hands each to the analytics SDK at once; nothing is
 * queued or counted here. Names without a parameter go through Send, while the LogEvent that
 * carries a parameter calls the SDK itself. Awake publishes the object in Ins, where other
 * components find it, and Start keeps that object across scene loads. Reflect makes the operations
 * callable by name.
 */
#include "analytics/FirebaseAnalytics.h"

#include "analytics_sdk/AnalyticsSdk.h"

namespace tf {

namespace {

void Send(const std::string& name) {
    AnalyticsSdk::Get().LogEvent(name);
}

}  // namespace

void FirebaseAnalytics::Awake() {
    Ins = this;
}

void FirebaseAnalytics::Start() {
    DontDestroyOnLoad(&gameObject());
}

void FirebaseAnalytics::LogEvent(const std::string& eventName) {
    Send(eventName);
}

// The pair becomes a one-entry parameter list, so the value can vary while the event name stays
// the same.
void FirebaseAnalytics::LogEvent(const std::string& eventName, const std::string& paramName,
                                 const std::string& paramValue) {
    AnalyticsSdk::Get().LogEvent(eventName, {{paramName, paramValue}});
}

void FirebaseAnalytics::LogLevelStart(int levelNum) {
    Send("level_start_" + std::to_string(levelNum));
}

// Level 3 in mode "Hunt" sends "level_start_mode_name_Hunt_level_number_3".
void FirebaseAnalytics::LogLevelStartWithModeName(int levelNum, const std::string& modeName) {
    Send("level_start_mode_name_" + modeName + "_level_number_" + std::to_string(levelNum));
}

// Shares its prefix with LogLevelStartWithModeName: "Hunt" sends "level_start_mode_name_Hunt", so
// a prefix filter on the reports matches both events.
void FirebaseAnalytics::LogLevelModeSelection(const std::string& modeName) {
    Send("level_start_mode_name_" + modeName);
}

void FirebaseAnalytics::LogLevelComplete(const std::string& levelNum) {
    Send("level_complete_" + levelNum);
}

void FirebaseAnalytics::LogLevelComplete(int levelNum) {
    Send("level_complete_level_number" + std::to_string(levelNum));
}

void FirebaseAnalytics::LogLevelCompleteWithModeName(int levelNum, const std::string& modeName) {
    // No underscore before the number here, unlike the start and fail names.
    Send("level_complete_" + modeName + "_level_number" + std::to_string(levelNum));
}

// The text is appended as given: "7" sends "level_fail_7", and an empty text leaves the bare
// prefix.
void FirebaseAnalytics::LogLevelFail(const std::string& levelNum) {
    Send("level_fail_" + levelNum);
}

void FirebaseAnalytics::LogLevelFailWithModeName(int levelNum, const std::string& modeName) {
    Send("level_fail_" + modeName + "_level_number_" + std::to_string(levelNum));
}

void FirebaseAnalytics::LogAdShowing(const std::string& AdType) {
    Send("ShowingAd_" + AdType);
}

// Reports group by the exact name, so changing even one letter of this text would start a separate
// event.
void FirebaseAnalytics::LogIntersitialAd(const std::string& placement) {
    Send("Intersitial_Ad_Showing_On_" + placement);
}

void FirebaseAnalytics::LogRewardedVideoAd(const std::string& placement) {
    Send("Rewarded_Video_Ad_Showing_On_" + placement);
}

void FirebaseAnalytics::Reflect(TypeBuilder<FirebaseAnalytics>& t) {
    // Buttons bind these by name; where an operation is overloaded, the
    // name reaches the one-text LogEvent and the numbered LogLevelComplete.
    t.Op("LogEvent", static_cast<void (FirebaseAnalytics::*)(const std::string&)>(
                         &FirebaseAnalytics::LogEvent));
    t.Op("LogLevelStart", &FirebaseAnalytics::LogLevelStart);
    t.Op("LogLevelStartWithModeName", &FirebaseAnalytics::LogLevelStartWithModeName);
    t.Op("LogLevelModeSelection", &FirebaseAnalytics::LogLevelModeSelection);
    // The cast picks the int overload; without it the address of an overloaded member is
    // ambiguous.
    t.Op("LogLevelComplete",
         static_cast<void (FirebaseAnalytics::*)(int)>(&FirebaseAnalytics::LogLevelComplete));
    t.Op("LogLevelCompleteWithModeName", &FirebaseAnalytics::LogLevelCompleteWithModeName);
    // Takes the level as text, unlike the numbered LogLevelComplete above.
    t.Op("LogLevelFail", &FirebaseAnalytics::LogLevelFail);
    t.Op("LogLevelFailWithModeName", &FirebaseAnalytics::LogLevelFailWithModeName);
    t.Op("LogAdShowing", &FirebaseAnalytics::LogAdShowing);
    t.Op("LogIntersitialAd", &FirebaseAnalytics::LogIntersitialAd);
    t.Op("LogRewardedVideoAd", &FirebaseAnalytics::LogRewardedVideoAd);
}

TF_REGISTER(FirebaseAnalytics)

}  // namespace tf

TF_ENGINE_STATIC(tf::FirebaseAnalytics::Ins)
