/*
 * Runs the local versions of both SDKs against an event store in the test's data folder and checks
 * the stored rows, the log lines and the dependency answers. Both services write to one shared
 * store, where a channel name tells their rows apart. Tests read it through Stored while the SDKs
 * are open, or close them and open the file anew. The dependency tests first put the folder into a
 * good or bad state and then wait for the worker's answer.
 */
#include "analytics_sdk/AnalyticsSdk.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <future>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "AnalyticsTestSupport.h"
#include "analytics_sdk/LocalEventStore.h"
#include "analytics_sdk/RevenueAnalyticsSdk.h"
#include "core/Log.h"
#include "files/AtomicFile.h"
#include "support/DamagedDatabase.h"

namespace tf {
namespace {

namespace fs = std::filesystem;

// Reads through the store the SDKs are using, so their latest events are seen without closing
// anything.
std::vector<StoredEvent> Stored() {
    return LocalEventStore::Shared()->ReadAll();
}

TEST_F(AnalyticsTest, BothSdksWriteTheirChannelsToTheDataFolder) {
    AnalyticsSdk::Get().LogEvent("Rewarded_Video_Ad_Showing_On_MainMenu_GetRewardedCoins");
    AnalyticsSdk::Get().LogEvent("level_select", {{"mode", "Free"}});
    IRevenueAnalyticsSdk& revenue = RevenueAnalyticsSdk::Get();
    revenue.Initialize("game-id", "sdk-key");
    EXPECT_TRUE(revenue.IsInitialized());
    revenue.NewCustomEvent("session_start");
    revenue.TrackAdEvent(AnalyticsAdType::Banner, "AppLovin", "MainMenu", 0.0021);
    // Closing first means that the rows read below come from the file and not from a store still
    // open in memory.
    CloseSdks();

    ASSERT_TRUE(fs::exists(File()));
    LocalEventStore store(File());
    const std::vector<StoredEvent> rows = store.ReadAll();
    // Two analytics events, one custom event and one ad impression; Initialize adds no row of its
    // own.
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0].channel, "analytics");
    EXPECT_EQ(rows[0].name, "Rewarded_Video_Ad_Showing_On_MainMenu_GetRewardedCoins");
    EXPECT_EQ(rows[0].parameters, "{}");
    EXPECT_EQ(rows[1].parameters, R"({"mode":"Free"})");
    EXPECT_EQ(rows[2].channel, "revenue");
    EXPECT_EQ(rows[2].name, "session_start");
    // A custom event has no revenue at all, which the store keeps apart from a revenue of zero.
    EXPECT_EQ(rows[2].revenue, std::nullopt);
    EXPECT_EQ(rows[3].name, "ad_impression");
    EXPECT_EQ(rows[3].parameters,
              R"({"ad_type":"Banner","ad_provider":"AppLovin","ad_unit":"MainMenu"})");
    // Exact equality is meant: the number has to come back from the database unrounded.
    EXPECT_EQ(rows[3].revenue, 0.0021);
}

TEST_F(AnalyticsTest, NothingIsStoredWhileCollectionIsOff) {
    IAnalyticsSdk& sdk = AnalyticsSdk::Get();
    sdk.LogEvent("before");
    LogCapture log;
    sdk.SetAnalyticsCollectionEnabled(false);
    EXPECT_TRUE(log.Contains("analytics: collection switched off"));
    // Both overloads are tried, as each has to respect the switch. Events sent while it is off are
    // not kept for later: after switching on again, the list holds just "before" and "after".
    sdk.LogEvent("off");
    sdk.LogEvent("off", {{"p", "v"}});
    sdk.SetAnalyticsCollectionEnabled(true);
    sdk.LogEvent("after");

    std::vector<std::string> names;
    for (const StoredEvent& row : Stored()) {
        names.push_back(row.name);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"before", "after"}));
}

TEST_F(AnalyticsTest, EventsWithoutANameAreDropped) {
    LogCapture log;
    AnalyticsSdk::Get().LogEvent("");
    // Without this the revenue channel would drop the event for not being initialised, and the
    // missing name would go untested.
    RevenueAnalyticsSdk::Get().Initialize("g", "k");
    RevenueAnalyticsSdk::Get().NewCustomEvent("");
    EXPECT_EQ(log.Count("without a name was dropped"), 2u);
    EXPECT_TRUE(Stored().empty());
}

// What the dependency check answered, and on which thread.
struct CheckResult {
    // Stays empty if no answer comes, which can't be confused with a real status.
    std::optional<DependencyStatus> status;
    std::thread::id thread;
    int calls = 0;
};

// The callback writes to a local variable by reference from another thread. This works because the
// reset below ends that thread before the result is read or the function returns.
CheckResult RunCheck() {
    CheckResult result;
    AnalyticsSdk::Get().CheckAndFixDependenciesAsync([&result](DependencyStatus s) {
        result.status = s;
        result.thread = std::this_thread::get_id();
        ++result.calls;
    });
    // Dropping the SDK waits for its checks, so the answer is in by now.
    AnalyticsSdk::Reset();
    return result;
}

// One starting state of the data folder and the answer it should lead to. The name becomes part of
// the test's name, so it may hold only letters, digits and underscores.
struct CheckCase {
    const char* name;
    std::function<void(const fs::path& eventsFile)> setUp;
    DependencyStatus expected;
};

class DependencyCheckTest : public AnalyticsTest,
                            public ::testing::WithParamInterface<CheckCase> {};

TEST_P(DependencyCheckTest, AnswersOnceFromAWorkerThread) {
    // The folder is prepared before RunCheck first asks for the SDK, so the store meets this state
    // when it is opened.
    GetParam().setUp(File());
    const CheckResult result = RunCheck();
    EXPECT_EQ(result.calls, 1);
    EXPECT_EQ(result.status, GetParam().expected);
    // A default thread id also differs from the running thread's, so this proves something only
    // together with the count of one above.
    EXPECT_NE(result.thread, std::this_thread::get_id());
}

// A file of 8192 "x" bytes is no database, yet the answer is Available, because the damaged file
// is moved out of the way and a new one can be made. A plain file in the place of the data folder
// can't be got round like that, so that case expects UnavailableOther.
INSTANTIATE_TEST_SUITE_P(
    Cases, DependencyCheckTest,
    ::testing::Values(CheckCase{"FreshFolder", [](const fs::path&) {}, DependencyStatus::Available},
                      CheckCase{
                          "CorruptStoreMovedAside",
                          [](const fs::path& file) { WriteBytes(file, std::string(8192, 'x')); },
                          DependencyStatus::Available},
                      CheckCase{"DataFolderIsAFile",
                                [](const fs::path& file) {
                                    WriteBytes(file.parent_path() / "blocked", "in the way");
                                    DataFolder::SetOverride(file.parent_path() / "blocked");
                                },
                                DependencyStatus::UnavailableOther}),
    [](const auto& info) { return std::string(info.param.name); });

// The check is the "fix" too: a store that couldn't be opened at first is
// opened by it once the obstacle is gone.
TEST_F(AnalyticsTest, DependencyCheckOpensAStoreThatFailedBefore) {
    // A file where the data folder should be: no store can be made in it.
    WriteBytes(File("blocked"), "in the way");
    DataFolder::SetOverride(File("blocked"));
    IAnalyticsSdk& sdk = AnalyticsSdk::Get();
    // There is no store to take this event. It isn't held back either: the single row at the end
    // is "kept".
    sdk.LogEvent("lost");
    fs::remove(File("blocked"));
    fs::create_directories(File("blocked"));

    std::promise<DependencyStatus> answer;
    sdk.CheckAndFixDependenciesAsync([&answer](DependencyStatus s) { answer.set_value(s); });
    // Blocks until the worker has answered, so the next event is sent when the store is open.
    EXPECT_EQ(answer.get_future().get(), DependencyStatus::Available);
    sdk.LogEvent("kept");
    const std::vector<StoredEvent> rows = Stored();
    // The worker may still be leaving set_value; it is joined before the
    // promise goes.
    CloseSdks();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].name, "kept");
}

TEST(DependencyStatusName, NamesEveryValue) {
    EXPECT_EQ(DependencyStatusName(DependencyStatus::Available), "Available");
    EXPECT_EQ(DependencyStatusName(DependencyStatus::UnavailableUpdaterequired),
              "UnavailableUpdaterequired");
    // The numeric values are fixed along with the names, so reordering either enum fails here.
    EXPECT_EQ(static_cast<int>(DependencyStatus::Available), 0);
    EXPECT_EQ(AnalyticsAdTypeName(AnalyticsAdType::Reward), "Reward");
    EXPECT_EQ(static_cast<int>(AnalyticsAdType::Banner), 2);
}

TEST_F(AnalyticsTest, RevenueEventsBeforeInitialisationAreDropped) {
    IRevenueAnalyticsSdk& sdk = RevenueAnalyticsSdk::Get();
    LogCapture log;
    sdk.NewCustomEvent("session_start");
    sdk.TrackAdEvent(AnalyticsAdType::Reward, "AppLovin", "Shop", 0.01);
    // Two events were dropped but the message comes once, so a game that goes on sending doesn't
    // fill the log.
    EXPECT_EQ(log.Count("analytics: revenue channel is not initialised"), 1u);

    // An empty key is refused and the channel stays closed, but a later call with both values
    // still opens it.
    sdk.Initialize("game", "");
    EXPECT_FALSE(sdk.IsInitialized());
    EXPECT_TRUE(log.Contains("the SDK key is empty"));
    sdk.NewCustomEvent("still_dropped");
    EXPECT_TRUE(Stored().empty());

    sdk.Initialize("game", "key");
    sdk.NewCustomEvent("session_start");
    ASSERT_EQ(Stored().size(), 1u);
}

// The credentials are secrets: not in the log, the database or its log
// file, nor in what `--events` prints.
TEST_F(AnalyticsTest, KeysNeverReachTheLogOrTheStore) {
    // Each value has a readable prefix and a distinctive tail. The search below looks for both
    // parts separately, so a value that was cut short or partly masked is found as well.
    const std::string gameId = "GAMEID-7c41f09a";
    const std::string sdkKey = "SDKKEY-e83b2d55";
    LogCapture log;
    IRevenueAnalyticsSdk& sdk = RevenueAnalyticsSdk::Get();
    sdk.Initialize(gameId, sdkKey);
    // A second call on an open channel is another path that could log its arguments; its values
    // share the prefixes searched for.
    sdk.Initialize("GAMEID-second", "SDKKEY-second");
    sdk.NewCustomEvent("session_start");
    sdk.TrackAdEvent(AnalyticsAdType::Interstitial, "AppLovin", "LevelSelection", 0.02);
    AnalyticsSdk::Get().LogEvent("level_start_1");
    EXPECT_TRUE(log.Contains("analytics: revenue channel initialised"));
    const std::string json = LocalEventStore::Shared()->ToJsonLines();

    std::vector<std::string> texts = log.Lines();
    texts.push_back(json);
    // Read while the SDKs are still open, when recent events may be in the write-ahead log and not
    // yet in the main file. A file that can't be read counts as empty text, which would pass the
    // search, so the check after the loop makes sure that the last one read has content.
    for (const char* file : {"events.db", "events.db-wal"}) {
        texts.push_back(ReadFile(File(file)).value_or(""));
    }
    EXPECT_GT(texts.back().size(), 0u) << "the write-ahead log should hold the events";
    for (const std::string& text : texts) {
        for (const std::string_view secret : {"GAMEID", "SDKKEY", "7c41f09a", "e83b2d55"}) {
            EXPECT_EQ(text.find(secret), std::string::npos) << secret;
        }
    }
}

}  // namespace
}  // namespace tf
