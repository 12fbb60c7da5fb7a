/*
 * Keeps one balance per currency in an in-memory map and writes each change through to SQLite.
 * Opening the store loads the table into the map, so Balance reads memory alone, while Increase
 * updates the map first and then saves the row. Funds holds a single shared store, opened at first
 * use with the starting coins from the settings. It stays until Use replaces it or Close drops it,
 * which the engine reset also does.
 */
#include "kits/FundsStore.h"

#include <algorithm>
#include <climits>
#include <utility>

#include "core/EngineStatics.h"
#include "core/Log.h"
#include "core/Settings.h"
#include "files/DataFolder.h"

namespace tf {

namespace {

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS funds("
    "currency TEXT PRIMARY KEY NOT NULL, balance INTEGER NOT NULL"
    ") WITHOUT ROWID";
// Increase fetches this as statement 0, its place in the setup's statement list.
constexpr const char* kPut = "INSERT OR REPLACE INTO funds(currency, balance) VALUES(?1, ?2)";

SqliteStep Load(sqlite3* db, std::map<std::string, int, std::less<>>& balances) {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db, "SELECT currency, balance FROM funds", -1, &raw, nullptr);
    SqliteStatement select(raw);
    if (rc != SQLITE_OK) {
        return {rc, true};
    }
    balances.clear();
    while ((rc = sqlite3_step(select.get())) == SQLITE_ROW) {
        // SQLite lets an INTEGER column hold other types and would convert them on reading, so a
        // text or real balance counts as corruption.
        if (sqlite3_column_type(select.get(), 1) != SQLITE_INTEGER) {
            return {SQLITE_CORRUPT};
        }
        const sqlite3_int64 v = sqlite3_column_int64(select.get(), 1);
        if (v < INT_MIN || v > INT_MAX) {
            return {SQLITE_CORRUPT};
        }
        balances.insert_or_assign(ColumnBytes(select.get(), 0), static_cast<int>(v));
    }
    if (rc != SQLITE_DONE) {
        balances.clear();
        return {rc};
    }
    return {};
}

std::unique_ptr<IFundsStore>& Shared() {
    static std::unique_ptr<IFundsStore> store;
    return store;
}

}  // namespace

FundsStore::FundsStore(const std::filesystem::path& file,
                       std::map<std::string, int, std::less<>> starting)
    : starting_(std::move(starting)) {
    const SqliteStoreSetup setup{
        .subsystem = "funds",
        .what = "store",
        .without = "balances are kept in memory only and will not be saved",
        .schema = kSchema,
        .statements = {kPut},
        .load = [this](sqlite3* db) { return Load(db, balances_); },
    };
    db_ = SqliteStore::Open(file, setup);
}

int FundsStore::Balance(std::string_view currency) {
    if (auto it = balances_.find(currency); it != balances_.end()) {
        return it->second;
    }
    auto start = starting_.find(currency);
    return start == starting_.end() ? 0 : start->second;
}

void FundsStore::Increase(std::string_view currency, int amount) {
    // The first change to a currency builds on its starting balance: starting at 50, adding 10
    // saves 60, and the 50 is not consulted again. The wider sum lets 2147483647 plus 1 clamp to
    // INT_MAX instead of overflowing.
    const long long sum = static_cast<long long>(Balance(currency)) + amount;
    const int balance = static_cast<int>(std::clamp<long long>(sum, INT_MIN, INT_MAX));
    balances_.insert_or_assign(std::string(currency), balance);
    if (!db_) {
        return;
    }
    sqlite3_stmt* put = db_->Statement(0);
    int rc = BindText(put, 1, currency);
    if (rc == SQLITE_OK) {
        rc = sqlite3_bind_int(put, 2, balance);
    }
    std::string error;
    if (!db_->Run(put, rc, error)) {
        Log::Error("funds: cannot save " + std::string(currency) + " in " + db_->File().string() +
                   " (" + error + "); the change is kept in memory only");
    }
}

IFundsStore& Funds::Current() {
    std::unique_ptr<IFundsStore>& store = Shared();
    if (!store) {
        // Clamped before the conversion: a settings value of 1e30 has no int.
        const int coins = static_cast<int>(
            std::clamp(Settings::GetNumber("funds.startingBalance.coins", 0), 0.0, 1e9));
        store =
            std::make_unique<FundsStore>(DataFolder::Path() / "funds.db",
                                         std::map<std::string, int, std::less<>>{{"coins", coins}});
    }
    return *store;
}

// The store held until now is destroyed, so a reference from Current() must not be kept across
// this call. Passing null makes the next Current() open the default store.
void Funds::Use(std::unique_ptr<IFundsStore> store) {
    Shared() = std::move(store);
}

void Funds::Close() {
    Shared().reset();
}

}  // namespace tf

// Each engine opens the store of its own data folder.
TF_ENGINE_RESET(&tf::Funds::Close)
