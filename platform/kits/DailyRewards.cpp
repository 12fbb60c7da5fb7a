/*
 * Keeps a claim streak as two numbers, the time of the last claim and the day reached, in members
 * and in a small SQLite table. Opening the store loads them; the queries work out the next day and
 * the wait from them and the current time, and Claim moves both on and writes them back. Time
 * comes from one shared clock, which can be replaced or shifted. The reward table is separate: it
 * is parsed from JSON and looked up by day number, and Claim does not read it.
 */
#include "kits/DailyRewards.h"

#include <chrono>
#include <cstdio>

#include "core/AssetRegistry.h"
#include "core/EngineStatics.h"
#include "core/Log.h"
#include "core/Reflection.h"

namespace tf {

namespace {

using Registry = AssetRegistry<DailyRewardTable>;

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS daily(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL) "
    "WITHOUT ROWID";
constexpr const char* kPut = "INSERT OR REPLACE INTO daily(key, value) VALUES(?1, ?2)";

struct ClockState {
    // Empty means the system clock; the offset is added to either source.
    std::function<int64_t()> source;
    int64_t offset = 0;
};

ClockState& Clock() {
    static ClockState state;
    return state;
}

int64_t SystemSeconds() {
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

SqliteStep Load(sqlite3* db, int64_t& lastClaim, int& day) {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db, "SELECT key, value FROM daily", -1, &raw, nullptr);
    SqliteStatement select(raw);
    if (rc != SQLITE_OK) {
        return {rc, true};
    }
    // An empty table leaves both at 0, which StreakHolds reads as never claimed.
    lastClaim = 0;
    day = 0;
    while ((rc = sqlite3_step(select.get())) == SQLITE_ROW) {
        // SQLite does not enforce a column's declared type in an ordinary table, so a text here is
        // possible and counts as corrupt.
        if (sqlite3_column_type(select.get(), 1) != SQLITE_INTEGER) {
            return {SQLITE_CORRUPT};
        }
        const std::string key = ColumnBytes(select.get(), 0);
        const int64_t value = sqlite3_column_int64(select.get(), 1);
        if (key == "lastClaim") {
            lastClaim = value;
        } else if (key == "day") {
            // The range is tested on the 64-bit value before the cast, and leaves NextDay room to
            // add 1.
            if (value < 0 || value > 100000) {
                return {SQLITE_CORRUPT};
            }
            day = static_cast<int>(value);
        }
    }
    return rc == SQLITE_DONE ? SqliteStep{} : SqliteStep{rc};
}

int RequireInt(const Json& j, const JsonPath& p) {
    if (!j.is_number_integer()) {
        ThrowType(p, "a whole number", j);
    }
    return j.get<int>();
}

std::string RequireText(const Json& j, const JsonPath& p) {
    if (!j.is_string()) {
        ThrowType(p, "a string", j);
    }
    return j.get<std::string>();
}

}  // namespace

// ---------------------------------------------------------------------------
// The reward table

const DailyReward* DailyRewardTable::Day(int day) const {
    if (days.empty() || day < 1) {
        return nullptr;
    }
    // Days past the end repeat the last entry: in a table of seven, day 9 gives index 6. Day 1
    // gives index 0.
    return &days[static_cast<size_t>(std::min<int>(day, static_cast<int>(days.size())) - 1)];
}

Ref<DailyRewardTable> DailyRewardTable::LoadAsset(std::string_view name, std::string& error) {
    return Registry::Load(
        name, {"rewards", "reward table", "daily rewards"}, error,
        [](const Json& doc, std::string n) { return FromJson(doc, std::move(n)); });
}

std::unique_ptr<DailyRewardTable> DailyRewardTable::FromJson(const Json& doc, std::string name) {
    JsonPath root;
    if (!doc.is_object()) {
        ThrowType(root, "an object", doc);
    }
    auto it = doc.find("days");
    if (it == doc.end()) {
        throw LoadError(root, "missing \"days\"");
    }
    const JsonPath daysPath = root.Key("days");
    if (!it->is_array() || it->empty()) {
        ThrowType(daysPath, "a non-empty array of days", *it);
    }
    auto table = std::make_unique<DailyRewardTable>();
    table->name = std::move(name);
    for (size_t i = 0; i < it->size(); ++i) {
        const Json& entry = (*it)[i];
        const JsonPath p = daysPath.Index(static_cast<int>(i));
        if (!entry.is_object()) {
            ThrowType(p, "an object", entry);
        }
        DailyReward reward;
        // All three keys are optional, but one that is present must have the right type.
        reward.label = entry.contains("label") ? RequireText(entry["label"], p.Key("label")) : "";
        reward.amount = entry.contains("amount") ? RequireInt(entry["amount"], p.Key("amount")) : 0;
        reward.image = entry.contains("image") ? RequireText(entry["image"], p.Key("image")) : "";
        table->days.push_back(std::move(reward));
    }
    return table;
}

// ---------------------------------------------------------------------------
// The clock

int64_t DailyRewardClock::Now() {
    ClockState& c = Clock();
    return (c.source ? c.source() : SystemSeconds()) + c.offset;
}

void DailyRewardClock::Advance(int64_t seconds) {
    Clock().offset += seconds;
}

void DailyRewardClock::Reset() {
    Clock() = ClockState{};
}

void DailyRewardClock::Set(std::function<int64_t()> clock) {
    Clock().source = std::move(clock);
}

// ---------------------------------------------------------------------------
// The bookkeeping

DailyRewards::DailyRewards(const std::filesystem::path& file) {
    const SqliteStoreSetup setup{
        .subsystem = "daily rewards",
        .what = "store",
        .without = "claims are kept in memory only and will not be saved",
        .schema = kSchema,
        .statements = {kPut},
        .load = [this](sqlite3* db) { return Load(db, lastClaim_, day_); },
    };
    db_ = SqliteStore::Open(file, setup);
}

bool DailyRewards::StreakHolds() const {
    // 0 stands for no claim yet. The streak ends once exactly kStreakSeconds have passed, as the
    // test is a strict less-than.
    return lastClaim_ != 0 && DailyRewardClock::Now() - lastClaim_ < kStreakSeconds;
}

int DailyRewards::NextDay() const {
    // After day 3 the next is 4 while the streak holds and 1 once it has lapsed; day_ itself keeps
    // the old count until the next claim.
    return StreakHolds() ? day_ + 1 : 1;
}

int DailyRewards::ClaimedDays() const {
    return StreakHolds() ? day_ : 0;
}

int64_t DailyRewards::SecondsUntilNext() const {
    if (lastClaim_ == 0) {
        return 0;
    }
    const int64_t left = lastClaim_ + kWaitSeconds - DailyRewardClock::Now();
    return left > 0 ? left : 0;
}

std::string DailyRewards::FormatCountdown(int64_t seconds) {
    seconds = std::max<int64_t>(seconds, 0);
    char text[32];
    // Hours are not wrapped at 24: 90061 seconds gives 25:01:01.
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", static_cast<long long>(seconds / 3600),
                  static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60));
    return text;
}

std::string DailyRewards::Countdown() const {
    return FormatCountdown(SecondsUntilNext());
}

void DailyRewards::Put(const char* key, int64_t value) {
    // Without a store the claim still counts in memory for as long as this object lives.
    if (!db_) {
        return;
    }
    // Index 0 is kPut, the only statement given to the setup.
    sqlite3_stmt* put = db_->Statement(0);
    int rc = BindText(put, 1, key);
    if (rc == SQLITE_OK) {
        rc = sqlite3_bind_int64(put, 2, value);
    }
    std::string error;
    if (!db_->Run(put, rc, error)) {
        Log::Error("daily rewards: cannot save the claim in " + db_->File().string() + " (" +
                   error + ")");
    }
}

std::optional<int> DailyRewards::Claim() {
    if (!CanClaim()) {
        return std::nullopt;
    }
    // Must be read before lastClaim_ changes. With a lapsed streak and day_ at 5, setting the time
    // first would make the streak hold again and give 6 instead of 1.
    const int day = NextDay();
    day_ = day;
    lastClaim_ = DailyRewardClock::Now();
    Put("day", day_);
    Put("lastClaim", lastClaim_);
    // The callback comes last, so it sees the new day and wait if it asks this object.
    if (onClaimPrize) {
        onClaimPrize(day);
    }
    return day;
}

}  // namespace tf

TF_ENGINE_RESET(&tf::DailyRewardClock::Reset)
