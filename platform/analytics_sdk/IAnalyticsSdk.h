#pragma once

#include <functional>
#include <string_view>

#include "analytics_sdk/DependencyStatus.h"
#include "analytics_sdk/EventParameter.h"

namespace tf {

// The analytics service the game counts its events with, and that service's
// crash reporter. The game reaches it through AnalyticsSdk::Get().
//
// What the game calls:
//   - at start: CheckAndFixDependenciesAsync; when the answer is Available,
//     SetReportUncaughtExceptionsAsFatal(true) and
//     SetAnalyticsCollectionEnabled(true); any other answer is logged by name
//     and nothing else happens;
//   - for every event whose information is in its name (level starts, ad
//     shows, button presses): LogEvent(name);
//   - for an event with one parameter: LogEvent(name, {{paramName, paramValue}}).
//
// Threads: every call is made from the main thread and returns without
// waiting on the network. The answer of the dependency check arrives on a
// worker thread of the SDK, never on the calling thread, possibly before the
// call has returned; whoever needs it on the main thread hands it over there
// (sets a flag that a frame update reads). The other calls may also be made
// from any thread.
class IAnalyticsSdk {
public:
    using DependencyCallback = std::function<void(DependencyStatus)>;

    virtual ~IAnalyticsSdk() = default;

    // Checks that everything the SDK needs is in place, repairing what it can,
    // and reports the outcome to `onDone` once, from a worker thread.
    virtual void CheckAndFixDependenciesAsync(DependencyCallback onDone) = 0;

    // Whether events are collected at all. While off, logged events are
    // dropped. Collection is on until switched off.
    virtual void SetAnalyticsCollectionEnabled(bool enabled) = 0;

    virtual void LogEvent(std::string_view name) = 0;
    virtual void LogEvent(std::string_view name, const EventParameters& parameters) = 0;

    // The crash reporter's one switch: whether an exception that nothing
    // catches is reported as a fatal crash before the process ends. Off until
    // switched on; independent of the analytics collection switch.
    virtual void SetReportUncaughtExceptionsAsFatal(bool enabled) = 0;
};

}  // namespace tf
