/*
 * Checks what the SQLite-backed event store keeps, how it prints its events and how it recovers
 * from a damaged file. Events go in through Append or the two SDKs and come back through ReadAll,
 * whose rows are the reference for the JSON text as well. Since the fixture makes a scratch folder
 * the data folder, a LocalEventStore opened on File(), the shared store behind the SDKs and
 * PrintStoredEvents work on the same events.db. Tests of persistence close one store by leaving
 * its block and then open another on the same path.
 */
#include "analytics_sdk/LocalEventStore.h"

#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "AnalyticsTestSupport.h"
#include "analytics_sdk/PrintStoredEvents.h"
#include "core/Log.h"
#include "files/AtomicFile.h"
#include "support/DamagedDatabase.h"

namespace tf {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

// Gives the stored parameters in the order they were written. ordered_json matters here: the plain
// json type sorts object keys, which would hide a store that loses the order. A value that isn't a
// JSON string makes get throw, which fails the test.
Pairs ParametersOf(const std::string& json) {
    const Json object = Json::parse(json);
    Pairs pairs;
    for (const auto& [name, value] : object.items()) {
        pairs.emplace_back(name, value.get<std::string>());
    }
    return pairs;
}

EventParameters ToParameters(const Pairs& pairs) {
    EventParameters parameters;
    for (const auto& [name, value] : pairs) {
        parameters.push_back({name, value});
    }
    return parameters;
}

// One event to append and what must come back. Input and expectation are kept apart because the
// store may change what it is given: a NaN goes in as revenue and comes back as no revenue.
struct RoundTripCase {
    const char* label;
    std::string name;
    Pairs given;
    Pairs stored;  // as read back: duplicates collapsed, bad bytes replaced
    std::optional<double> revenue;
    std::optional<double> storedRevenue;
};

// Sixty pairs from p59 down to p0, with values growing from an empty string to 59 characters.
// Sorted by name, p0 would come first, so a store that sorted its parameters would fail the
// comparison.
Pairs ManyParameters() {
    Pairs pairs;
    for (int i = 0; i < 60; ++i) {
        // Names that would sort differently from their order.
        std::string name = "p";
        name += std::to_string(59 - i);
        pairs.emplace_back(std::move(name), std::string(static_cast<size_t>(i), 'x'));
    }
    return pairs;
}

std::vector<RoundTripCase> RoundTripCases() {
    const Pairs many = ManyParameters();
    // A repeated name keeps its first position but takes its last value, so a=1, b=2, a=3 is
    // stored as a=3, b=2. Bytes that aren't UTF-8 are replaced one by one, so FF FE becomes two
    // U+FFFD characters. The string holding a NUL is built with an explicit length of 3, as
    // otherwise it would end after the a.
    return {
        {"plain", "level_start_5", {}, {}, {}, {}},
        {"unicode",
         "Hai_\xF0\x9F\xA6\x88_\xC3\xBC",
         {{"\xE9\xB2\xA8", "\xF0\x9F\xA6\x88 Gr\xC3\xBC\xC3\x9F"}},
         {{"\xE9\xB2\xA8", "\xF0\x9F\xA6\x88 Gr\xC3\xBC\xC3\x9F"}},
         {},
         {}},
        {"quotes and controls",
         "say \"hi\"",
         {{"q\"k", "it's \"quoted\" \\ back\\slash"}, {"lines", "a\nb\tc\r\n"}},
         {{"q\"k", "it's \"quoted\" \\ back\\slash"}, {"lines", "a\nb\tc\r\n"}},
         {},
         {}},
        {"NUL and empty",
         "nul",
         {{"z", std::string("a\0b", 3)}, {"", ""}},
         {{"z", std::string("a\0b", 3)}, {"", ""}},
         {},
         {}},
        {"many in order", "many", many, many, {}, {}},
        {"repeated name keeps the last value",
         "dup",
         {{"a", "1"}, {"b", "2"}, {"a", "3"}},
         {{"a", "3"}, {"b", "2"}},
         {},
         {}},
        {"bytes that aren't UTF-8",
         "bad",
         {{"v", "ok\xFF\xFE!"}},
         {{"v", "ok\xEF\xBF\xBD\xEF\xBF\xBD!"}},
         {},
         {}},
        {"revenue",
         "ad_impression",
         {{"ad_type", "Banner"}},
         {{"ad_type", "Banner"}},
         0.00123,
         0.00123},
        {"non-finite revenue", "nan", {}, {}, std::nan(""), {}},
    };
}

// Every case goes in, the store is closed, and a new one reads them back.
TEST_F(AnalyticsTest, EventsRoundTripThroughTheStore) {
    const std::vector<RoundTripCase> cases = RoundTripCases();
    {
        LocalEventStore store(File());
        for (const RoundTripCase& c : cases) {
            EXPECT_TRUE(store.Append("analytics", c.name, ToParameters(c.given), c.revenue))
                << c.label;
        }
    }
    // The writing store is closed by now, so these rows come from the file and not from anything
    // it still held in memory.
    LocalEventStore store(File());
    const std::vector<StoredEvent> rows = store.ReadAll();
    ASSERT_EQ(rows.size(), cases.size());
    const std::regex iso(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z)");
    for (size_t i = 0; i < cases.size(); ++i) {
        const RoundTripCase& c = cases[i];
        SCOPED_TRACE(c.label);
        EXPECT_EQ(rows[i].channel, "analytics");
        EXPECT_EQ(rows[i].name, c.name);
        EXPECT_EQ(ParametersOf(rows[i].parameters), c.stored);
        EXPECT_EQ(rows[i].revenue, c.storedRevenue);
        EXPECT_TRUE(std::regex_match(rows[i].time, iso)) << rows[i].time;
        if (i > 0) {
            // Ids must rise in the order of appending; gaps between them are accepted.
            EXPECT_GT(rows[i].id, rows[i - 1].id);
        }
    }
}

// The output of `tidefang --events`: one JSON object per line, each holding
// exactly what ReadAll gives.
TEST_F(AnalyticsTest, JsonLinesParseBackOneEventPerLine) {
    LocalEventStore store(File());
    // A raw newline in the name or value would split the record when it is read by line, so it
    // must come out escaped. The third event ends in C3, the first byte of a two-byte UTF-8
    // sequence, without its second.
    store.Append("analytics", "multi\nline \"name\"", {{"k", "v\n\"w\""}});
    store.Append("revenue", "ad_impression", {{"ad_unit", "MainMenu"}}, 0.5);
    store.Append("crash", "fatal_exception", {{"message", std::string("bad\xC3", 4)}});

    const std::vector<StoredEvent> rows = store.ReadAll();
    const std::string text = store.ToJsonLines();
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text.back(), '\n');

    std::istringstream lines(text);
    std::string line;
    size_t n = 0;
    while (std::getline(lines, line)) {
        // Stops before rows[n] is read out of range if the text has more lines than there are
        // events.
        ASSERT_LT(n, rows.size());
        SCOPED_TRACE(line);
        const Json json = Json::parse(line);
        EXPECT_EQ(json.at("id").get<std::int64_t>(), rows[n].id);
        EXPECT_EQ(json.at("time"), rows[n].time);
        EXPECT_EQ(json.at("channel"), rows[n].channel);
        EXPECT_EQ(json.at("name"), rows[n].name);
        EXPECT_EQ(json.at("parameters"), Json::parse(rows[n].parameters));
        // The key is present even when the event has no revenue, as null; at would throw if it
        // were left out.
        if (rows[n].revenue) {
            EXPECT_EQ(json.at("revenue").get<double>(), *rows[n].revenue);
        } else {
            EXPECT_TRUE(json.at("revenue").is_null());
        }
        ++n;
    }
    EXPECT_EQ(n, rows.size());

    std::ostringstream printed;
    // Reads the data folder's store while this one is still open, and must give the same text.
    EXPECT_EQ(PrintStoredEvents(printed), 0);
    EXPECT_EQ(printed.str(), text);
}

TEST_F(AnalyticsTest, PrintingWithoutAStoreCreatesNone) {
    std::ostringstream printed;
    EXPECT_EQ(PrintStoredEvents(printed), 0);
    EXPECT_EQ(printed.str(), "");
    EXPECT_FALSE(fs::exists(File()));
}

// Events come from the game's thread and from SDK worker threads at once,
// through both SDKs onto the one store.
TEST_F(AnalyticsTest, EventsFromManyThreadsAllArrive) {
    constexpr int kThreads = 8;
    constexpr int kEach = 40;
    RevenueAnalyticsSdk::Get().Initialize("game", "key");
    {
        // jthread joins in its destructor, so leaving this block waits for the 320 appends before
        // anything is read.
        std::vector<std::jthread> threads;
        for (int t = 0; t < kThreads; ++t) {
            threads.emplace_back([t] {
                for (int i = 0; i < kEach; ++i) {
                    const std::string tag = std::to_string(t) + "/" + std::to_string(i);
                    // Even threads send the tag as a parameter, odd ones as the event name; the
                    // reading loop uses the channel to pick it up from the right place.
                    if (t % 2 == 0) {
                        AnalyticsSdk::Get().LogEvent("e", {{"tag", tag}});
                    } else {
                        RevenueAnalyticsSdk::Get().NewCustomEvent(tag);
                    }
                }
            });
        }
    }
    const std::vector<StoredEvent> rows = LocalEventStore::Shared()->ReadAll();
    std::set<std::string> tags;
    std::set<std::int64_t> ids;
    for (const StoredEvent& row : rows) {
        tags.insert(row.channel == "analytics" ? ParametersOf(row.parameters).at(0).second
                                               : row.name);
        ids.insert(row.id);
    }
    // The row count alone could hide one lost and one doubled event; 320 distinct tags rule that
    // out.
    EXPECT_EQ(rows.size(), size_t{kThreads * kEach});
    EXPECT_EQ(tags.size(), size_t{kThreads * kEach});
    EXPECT_EQ(ids.size(), size_t{kThreads * kEach});
}

// A real store whose pages after the first have been overwritten: it still
// opens, and only checking its pages shows the damage.
void TrashedPages(const fs::path& file) {
    {
        // 200 values of 100 bytes take 20,000 bytes, well over one page of SQLite's default 4096,
        // so there are later pages to overwrite. The block closes the store before its file is
        // changed underneath.
        LocalEventStore store(file);
        for (int i = 0; i < 200; ++i) {
            store.Append("analytics", "event" + std::to_string(i), {{"v", std::string(100, 'v')}});
        }
    }
    TrashPagesAfterTheFirst(file);
}

// A healthy SQLite file whose "events" is some other table.
void ForeignEventsTable(const fs::path& file) {
    Sql(file, "CREATE TABLE events(what TEXT, at INTEGER); INSERT INTO events VALUES('a', 1);");
}

class EventStoreDamageTest : public AnalyticsTest,
                             public ::testing::WithParamInterface<DamageCase> {};

TEST_P(EventStoreDamageTest, DamagedFileIsMovedAsideAndAFreshStoreStarts) {
    const fs::path file = File();
    const fs::path bad = File("events.db.bad");
    GetParam().damage(file);
    // Copied before the store opens, since opening moves the file away.
    const std::string damaged = *ReadFile(file);

    // Has to exist before the store's constructor runs, because the message is logged while
    // opening.
    LogCapture log;
    {
        LocalEventStore store(file);
        ASSERT_EQ(log.Lines().size(), 1u);
        const std::string line = log.Lines()[0];
        // rfind with position 0 can match only at the start, which makes this a prefix test.
        EXPECT_EQ(line.rfind("analytics: event store " + file.string() + " is corrupt", 0), 0u)
            << line;
        EXPECT_NE(line.find("moved aside to " + bad.string()), std::string::npos) << line;
        // Compared as a whole but not printed: the files are kilobytes of binary.
        EXPECT_TRUE(ReadFile(bad) == damaged) << "the .bad file differs from the damaged one";
        EXPECT_EQ(store.CurrentState(), LocalEventStore::State::Open);
        EXPECT_TRUE(store.ReadAll().empty());
        EXPECT_TRUE(store.Append("analytics", "fresh"));
    }
    // Drops the message of the first opening, so that the last check sees only what the second one
    // logs. That one must find a healthy store with just the new event.
    log.Clear();
    LocalEventStore store(file);
    const std::vector<StoredEvent> rows = store.ReadAll();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].name, "fresh");
    EXPECT_TRUE(log.Lines().empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, EventStoreDamageTest,
                         ::testing::Values(DamageCase{"NotADatabase", NotADatabase},
                                           DamageCase{"TrashedPages", TrashedPages},
                                           DamageCase{"ForeignEventsTable", ForeignEventsTable}),
                         DamageCaseName);

}  // namespace
}  // namespace tf
