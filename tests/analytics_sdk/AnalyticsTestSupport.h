#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "analytics_sdk/AnalyticsSdk.h"
#include "analytics_sdk/RevenueAnalyticsSdk.h"
#include "files/DataFolder.h"
#include "files/TempFolder.h"

namespace tf {

// Every test works in its own scratch folder, which is also the data folder,
// so the default SDKs never touch the player's real event store. The SDKs
// are dropped afterwards, closing the store.
class AnalyticsTest : public ::testing::Test {
protected:
    AnalyticsTest() { DataFolder::SetOverride(dir_.Path()); }
    ~AnalyticsTest() override {
        CloseSdks();
        DataFolder::Reset();
    }

    static void CloseSdks() {
        AnalyticsSdk::Reset();
        RevenueAnalyticsSdk::Reset();
    }

    std::filesystem::path File(const std::string& name = "events.db") const { return dir_ / name; }

    TempFolder dir_{"tidefang-analytics"};
};

using Pairs = std::vector<std::pair<std::string, std::string>>;

}  // namespace tf
