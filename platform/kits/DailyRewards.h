#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Asset.h"
#include "core/JsonPath.h"
#include "core/Object.h"
#include "sqlite/SqliteStore.h"

namespace tf {

// One day's reward: its label, an amount and the name of its picture.
struct DailyReward {
    std::string label;
    int amount = 0;
    std::string image;
};

// The reward table, from content/rewards/<name>.json:
//   {"days": [{"label": "100 Coins", "amount": 100, "image": "coin"}, ...]}
// Day n takes entry n-1; days past the end take the last entry.
class DailyRewardTable : public Asset {
public:
    std::vector<DailyReward> days;

    const DailyReward* Day(int day) const;
    static Ref<DailyRewardTable> LoadAsset(std::string_view name, std::string& error);
    // Throws LoadError naming the JSON path.
    static std::unique_ptr<DailyRewardTable> FromJson(const Json& doc, std::string name);
};

// The clock of the daily rewards, in seconds since the epoch: the system
// clock moved by an offset, so tests and bot scripts can go to the next day.
class DailyRewardClock {
public:
    static int64_t Now();
    static void Advance(int64_t seconds);
    static void Reset();
    // Replaces the system clock (tests); empty puts it back.
    static void Set(std::function<int64_t()> clock);
};

// The bookkeeping of daily rewards: one claim per day of play, days counted
// in a row. A claim opens 24 hours after the last one; a player who stays
// away 48 hours or more starts again at day 1. Kept in SQLite
// (daily(key TEXT PRIMARY KEY, value INTEGER)), on disk when a claim
// returns; a damaged file is moved aside with a log line and a fresh one
// starts.
class DailyRewards {
public:
    static constexpr int64_t kWaitSeconds = 24 * 3600;
    static constexpr int64_t kStreakSeconds = 48 * 3600;

    explicit DailyRewards(const std::filesystem::path& file);

    // The 1-based day the next claim pays.
    int NextDay() const;
    // Seconds until a claim opens; 0 when one can be made now.
    int64_t SecondsUntilNext() const;
    // The waiting time as "HH:MM:SS".
    std::string Countdown() const;
    bool CanClaim() const { return SecondsUntilNext() == 0; }
    // Days of the current run already claimed, 1 to the last.
    int ClaimedDays() const;
    // Claims the day that is due and calls onClaimPrize with it; refused
    // (nullopt) while the waiting time runs.
    std::optional<int> Claim();

    std::function<void(int day)> onClaimPrize;

    static std::string FormatCountdown(int64_t seconds);

private:
    bool StreakHolds() const;
    void Put(const char* key, int64_t value);

    int64_t lastClaim_ = 0;  // 0: never claimed
    int day_ = 0;            // last day claimed in the current run
    std::optional<SqliteStore> db_;
};

}  // namespace tf
