/*
 * Exercises two kits that keep their state in a database file: named balances and a daily claim
 * streak. Each fixture gives its test a temporary folder, and persistence is checked by building a
 * second object on the same path. For damage, a broken file is written before the object opens it,
 * and the test looks for the .bad copy, the log lines and fresh state. The daily tests run on a
 * hand-moved clock, so no real waiting is needed.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "core/Core.h"
#include "core/Reflection.h"
#include "files/TempFolder.h"
#include "kits/DailyRewards.h"
#include "kits/FundsStore.h"
#include "support/DamagedDatabase.h"

using namespace tf;

namespace {

using Balances = std::map<std::string, int, std::less<>>;

class FundsStoreTest : public ::testing::Test {
protected:
    TempFolder folder_{"funds-test"};
    std::filesystem::path file_ = folder_ / "funds.db";
};

TEST_F(FundsStoreTest, BalancesStartAtTheirStartingValueAndSurviveAReopen) {
    {
        FundsStore funds(file_, Balances{{"coins", 1000}});
        EXPECT_TRUE(funds.Persistent());
        EXPECT_EQ(funds.Balance("coins"), 1000);
        EXPECT_EQ(funds.Balance("gems"), 0);
        funds.Increase("coins", -250);
        funds.Increase("gems", 3);
        EXPECT_EQ(funds.Balance("coins"), 750);
    }
    // The starting value of 1000 applies only to a currency the file doesn't hold, so the stored
    // 1000 - 250 = 750 wins.
    FundsStore again(file_, Balances{{"coins", 1000}});
    EXPECT_EQ(again.Balance("coins"), 750);
    EXPECT_EQ(again.Balance("gems"), 3);
}

TEST_F(FundsStoreTest, ADamagedFileIsMovedAsideAndAFreshStoreStarts) {
    NotADatabase(file_);
    LogCapture log;
    FundsStore funds(file_, Balances{{"coins", 1000}});
    EXPECT_TRUE(funds.Persistent());
    EXPECT_TRUE(std::filesystem::exists(folder_ / "funds.db.bad"));
    EXPECT_TRUE(log.Contains("funds: store"));
    EXPECT_TRUE(log.Contains("moved aside"));
    EXPECT_EQ(funds.Balance("coins"), 1000);
    funds.Increase("coins", 5);
    // No starting balances are passed here, so 1005 can only have come from the file.
    EXPECT_EQ(FundsStore(file_, {}).Balance("coins"), 1005);
}

// A clock the test moves by hand.
class DailyRewardsTest : public ::testing::Test {
protected:
    DailyRewardsTest() {
        DailyRewardClock::Set([this] { return now_; });
    }
    // The clock is set through a static call and its lambda holds this fixture's address, so it
    // must be reset before the fixture goes.
    ~DailyRewardsTest() override { DailyRewardClock::Reset(); }

    void Hours(int64_t h) { now_ += h * 3600; }

    TempFolder folder_{"daily-test"};
    std::filesystem::path file_ = folder_ / "daily.db";
    int64_t now_ = 1'800'000'000;
};

TEST_F(DailyRewardsTest, ClaimsCountConsecutiveDaysAndWaitADayBetween) {
    DailyRewards kit(file_);
    int notified = 0;
    kit.onClaimPrize = [&](int day) { notified = day; };
    struct Step {
        int64_t hoursLater;
        std::optional<int> claimed;
        int claimedDays;
        const char* countdown;
    };
    // Hours count from the previous step, not from the first claim. The refused try at hour 1
    // doesn't restart the wait: 1 + 23 = 24 hours after the first claim, day 2 is granted.
    const Step steps[] = {
        {0, 1, 1, "24:00:00"},             // first claim
        {1, std::nullopt, 1, "23:00:00"},  // refused while the wait runs
        {23, 2, 2, "24:00:00"},            // the next day
        {30, 3, 3, "24:00:00"},            // late, but within two days: the run goes on
        {48, 1, 1, "24:00:00"},            // away two days: back to day 1
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.hoursLater);
        Hours(s.hoursLater);
        // Cleared so that a refused claim, which must not call onClaimPrize, leaves the 0 that
        // value_or(0) expects.
        notified = 0;
        EXPECT_EQ(kit.Claim(), s.claimed);
        EXPECT_EQ(notified, s.claimed.value_or(0));
        EXPECT_EQ(kit.ClaimedDays(), s.claimedDays);
        EXPECT_EQ(kit.Countdown(), s.countdown);
        EXPECT_FALSE(kit.CanClaim());
    }
}

TEST_F(DailyRewardsTest, ClaimsSurviveARestartAndADamagedFileStartsOver) {
    DailyRewards(file_).Claim();
    Hours(25);
    // 25 hours is past the one-day wait and short of the two days that end a run, so the next
    // claim is day 2.
    EXPECT_EQ(DailyRewards(file_).NextDay(), 2);

    NotADatabase(file_);
    LogCapture log;
    DailyRewards fresh(file_);
    EXPECT_TRUE(log.Contains("moved aside"));
    EXPECT_TRUE(std::filesystem::exists(folder_ / "daily.db.bad"));
    EXPECT_EQ(fresh.NextDay(), 1);
    EXPECT_TRUE(fresh.CanClaim());
}

TEST(DailyRewardTable, DaysPastTheEndTakeTheLastEntry) {
    auto table = DailyRewardTable::FromJson(
        Json::parse(R"({"days": [{"label": "a", "amount": 1}, {"label": "b", "amount": 2}]})"),
        "t");
    EXPECT_EQ(table->Day(1)->label, "a");
    EXPECT_EQ(table->Day(2)->amount, 2);
    EXPECT_EQ(table->Day(9)->amount, 2);
    EXPECT_EQ(table->Day(0), nullptr);
}

TEST(DailyRewardTable, AMalformedTableNamesTheJsonPath) {
    const std::pair<const char*, const char*> cases[] = {
        {R"([])", "$"},
        {R"({"day": []})", "days"},
        {R"({"days": []})", "$.days"},
        {R"({"days": [{"amount": "lots"}]})", "$.days[0].amount"},
        {R"({"days": [{"label": 3}]})", "$.days[0].label"},
    };
    for (auto [doc, path] : cases) {
        SCOPED_TRACE(doc);
        try {
            DailyRewardTable::FromJson(Json::parse(doc), "t");
            ADD_FAILURE() << "accepted";
        } catch (const LoadError& e) {
            // The path may stand anywhere in the message, so the rest of the wording is free to
            // change.
            EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
        }
    }
}

}  // namespace
