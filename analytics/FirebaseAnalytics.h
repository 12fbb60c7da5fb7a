#pragma once

#include <string>

#include "core/Core.h"

namespace tf {

// The game's wrapper over the analytics service: one operation per kind of
// event, each building the event's name from its own fixed pattern. The
// information travels in the name; only the three-argument LogEvent attaches
// a parameter. The wrapper's object survives scene loads.
class FirebaseAnalytics : public Behaviour {
public:
    TF_COMPONENT(FirebaseAnalytics, Behaviour)

    // The wrapper; the last one created replaces an earlier one.
    static inline Ref<FirebaseAnalytics> Ins;

    void Awake() override;
    void Start() override;

    void LogEvent(const std::string& eventName);
    void LogEvent(const std::string& eventName, const std::string& paramName,
                  const std::string& paramValue);

    void LogLevelStart(int levelNum);
    void LogLevelStartWithModeName(int levelNum, const std::string& modeName);
    void LogLevelModeSelection(const std::string& modeName);
    // The two completion overloads send differently shaped names: the text
    // one "level_complete_7", the number one "level_complete_level_number7".
    void LogLevelComplete(const std::string& levelNum);
    void LogLevelComplete(int levelNum);
    void LogLevelCompleteWithModeName(int levelNum, const std::string& modeName);
    void LogLevelFail(const std::string& levelNum);
    void LogLevelFailWithModeName(int levelNum, const std::string& modeName);

    void LogAdShowing(const std::string& AdType);
    void LogIntersitialAd(const std::string& placement);
    void LogRewardedVideoAd(const std::string& placement);
};

}  // namespace tf
