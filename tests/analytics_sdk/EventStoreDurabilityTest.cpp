#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "AnalyticsTestSupport.h"
#include "analytics_sdk/LocalEventStore.h"

namespace tf {
namespace {

// Runs `body` in a child process and returns its wait status. SQLite
// connections must not cross a fork, so every store is closed first.
template <class Body>
int InChild(Body body) {
    AnalyticsSdk::Reset();
    RevenueAnalyticsSdk::Reset();
    const pid_t child = fork();
    if (child == 0) {
        body();
        _exit(3);
    }
    int status = 0;
    if (child == -1 || waitpid(child, &status, 0) != child) {
        ADD_FAILURE() << "fork or wait failed";
        return -1;
    }
    return status;
}

// The game can die at any moment; an event whose call has returned must be
// on disk then, with no orderly close.
TEST_F(AnalyticsTest, EventsSurviveTheProcessBeingKilled) {
    AnalyticsSdk::Get().LogEvent("earlier");

    const int status = InChild([] {
        AnalyticsSdk::Get().LogEvent("Intersitial_Ad_Showing_On_MainMenu", {{"p", "v"}});
        RevenueAnalyticsSdk::Get().Initialize("game", "key");
        RevenueAnalyticsSdk::Get().TrackAdEvent(AnalyticsAdType::Reward, "AppLovin", "Shop", 0.015);
        raise(SIGKILL);
    });
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "the child did not get as far as killing itself, status " << status;

    LocalEventStore store(File());
    const std::vector<StoredEvent> rows = store.ReadAll();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].name, "earlier");
    EXPECT_EQ(rows[1].name, "Intersitial_Ad_Showing_On_MainMenu");
    EXPECT_EQ(rows[1].parameters, R"({"p":"v"})");
    EXPECT_EQ(rows[2].name, "ad_impression");
    EXPECT_EQ(rows[2].revenue, 0.015);
}

// An exception nothing catches ends the process either way; with the crash
// switch on it is stored first.
class FatalExceptionTest : public AnalyticsTest, public ::testing::WithParamInterface<bool> {};

TEST_P(FatalExceptionTest, UncaughtExceptionIsStoredOnlyWhenSwitchedOn) {
    const bool report = GetParam();
    const int status = InChild([report] {
        // The default handler's message would only clutter the test output.
        std::freopen("/dev/null", "w", stderr);
        AnalyticsSdk::Get().SetReportUncaughtExceptionsAsFatal(true);
        AnalyticsSdk::Get().SetReportUncaughtExceptionsAsFatal(report);
        std::thread([] { throw std::runtime_error("reef collapsed"); }).join();
    });
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGABRT) << "status " << status;

    LocalEventStore store(File());
    const std::vector<StoredEvent> rows = store.ReadAll();
    if (!report) {
        EXPECT_TRUE(rows.empty());
        return;
    }
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].channel, "crash");
    EXPECT_EQ(rows[0].name, "fatal_exception");
    EXPECT_EQ(rows[0].parameters, R"({"type":"std::runtime_error","message":"reef collapsed"})");
}

INSTANTIATE_TEST_SUITE_P(Switch, FatalExceptionTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "On" : "Off"; });

}  // namespace
}  // namespace tf
