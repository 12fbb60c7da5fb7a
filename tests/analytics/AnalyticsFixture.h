/*
 * Puts recorders in the place of both analytics services, so a test can run the engine frame by
 * frame and compare what the game sent. Both recorders write into one SdkCalls that the fixture
 * owns and lends them by reference. A pair installed later goes on filling the same lists, so a
 * test that repeats a step clears them first. The lists have no lock: a recorder writes on
 * whichever thread calls it.
 */
#pragma once

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "analytics_sdk/AnalyticsSdk.h"
#include "analytics_sdk/RevenueAnalyticsSdk.h"
#include "core/Core.h"
#include "files/TempFolder.h"
#include "prefs/PlayerPrefs.h"

namespace tf::test {

// What the game asked of the two analytics services, in order.
struct SdkCalls {
    std::vector<std::string> events;  // "name" or "name{param=value}"
    std::vector<std::string> switches;
    std::vector<std::string> custom;
    struct AdEvent {
        AnalyticsAdType type;
        std::string provider;
        std::string unit;
        double revenue;
    };
    std::vector<AdEvent> ads;
    std::string initialized;  // "gameId/sdkKey"
};

// Answers the dependency check from a worker thread, as the real one does.
class RecordingAnalyticsSdk final : public IAnalyticsSdk {
public:
    RecordingAnalyticsSdk(SdkCalls& calls, DependencyStatus status)
        : calls_(calls), status_(status) {}
    void CheckAndFixDependenciesAsync(DependencyCallback onDone) override {
        // The join keeps the captured references valid and means the answer has been given when
        // this returns, though under another thread's id. A callback that waited for the calling
        // thread would hang here.
        std::thread([&] { onDone(status_); }).join();
    }
    void SetAnalyticsCollectionEnabled(bool on) override {
        calls_.switches.push_back(std::string("collection:") + (on ? "on" : "off"));
    }
    void LogEvent(std::string_view name) override { calls_.events.emplace_back(name); }
    void LogEvent(std::string_view name, const EventParameters& parameters) override {
        // Each parameter gets its own braces, in the order given: item=a and n=2 on "shop" become
        // "shop{item=a}{n=2}".
        std::string e(name);
        for (const auto& p : parameters) {
            e += "{" + p.name + "=" + p.value + "}";
        }
        calls_.events.push_back(e);
    }
    void SetReportUncaughtExceptionsAsFatal(bool on) override {
        calls_.switches.push_back(std::string("fatal:") + (on ? "on" : "off"));
    }

private:
    SdkCalls& calls_;
    DependencyStatus status_;
};

class RecordingRevenueSdk final : public IRevenueAnalyticsSdk {
public:
    explicit RecordingRevenueSdk(SdkCalls& calls) : calls_(calls) {}
    void Initialize(std::string_view gameId, std::string_view sdkKey) override {
        calls_.initialized = std::string(gameId) + "/" + std::string(sdkKey);
    }
    // Initialize stores at least the slash, so two empty credentials would still count as
    // initialised here. The state sits in the shared record and outlasts a replaced recorder.
    bool IsInitialized() const override { return !calls_.initialized.empty(); }
    void NewCustomEvent(std::string_view name) override { calls_.custom.emplace_back(name); }
    void TrackAdEvent(AnalyticsAdType type, std::string_view provider, std::string_view unit,
                      double revenue) override {
        calls_.ads.push_back({type, std::string(provider), std::string(unit), revenue});
    }

private:
    SdkCalls& calls_;
};

// An engine, a scratch preference store and both services replaced by
// recorders.
class AnalyticsFixture : public ::testing::Test {
protected:
    AnalyticsFixture() {
        PlayerPrefs::Open(folder_ / "prefs.db");
        InstallSdks(DependencyStatus::Available);
    }
    // The body runs before the members are destroyed, so the recorders are reset while calls still
    // exists, and the store is closed before its folder goes.
    ~AnalyticsFixture() override {
        AnalyticsSdk::Reset();
        RevenueAnalyticsSdk::Reset();
        PlayerPrefs::Close();
    }
    void InstallSdks(DependencyStatus status) {
        AnalyticsSdk::Install(std::make_unique<RecordingAnalyticsSdk>(calls, status));
        RevenueAnalyticsSdk::Install(std::make_unique<RecordingRevenueSdk>(calls));
    }
    void Frames(int n, float dt = 0.05f) {
        for (int i = 0; i < n; ++i) {
            engine->Frame(dt);
        }
    }

    TempFolder folder_{"tidefang-analytics-game"};
    SdkCalls calls;
    // Declared last, so it is destroyed first, while the record and the folder are still there.
    std::unique_ptr<Engine> engine = std::make_unique<Engine>();
};

}  // namespace tf::test
