#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "sqlite/SqliteStore.h"

namespace tf {

// A wallet of balances per named currency ("coins"), apart from the
// preference store.
class IFundsStore {
public:
    virtual ~IFundsStore() = default;
    virtual int Balance(std::string_view currency) = 0;
    // Adds a signed amount to the balance.
    virtual void Increase(std::string_view currency, int amount) = 0;
};

// The funds store on SQLite: one row per currency in
//   funds(currency TEXT PRIMARY KEY, balance INTEGER)
// A change is on disk when the call returns. A currency never stored reads
// its starting balance. A damaged file is moved aside to "<file>.bad" with a
// log line and a fresh store starts; a file that can't be opened at all
// leaves the balances in memory only.
class FundsStore : public IFundsStore {
public:
    FundsStore(const std::filesystem::path& file, std::map<std::string, int, std::less<>> starting);

    int Balance(std::string_view currency) override;
    void Increase(std::string_view currency, int amount) override;
    bool Persistent() const { return db_.has_value(); }

private:
    std::map<std::string, int, std::less<>> starting_;
    std::map<std::string, int, std::less<>> balances_;
    std::optional<SqliteStore> db_;
};

// The funds store the game uses: funds.db in the data folder, its starting
// balances from the settings ("funds.startingBalance.coins"), opened on
// first use. Tests and tools put another store in its place.
class Funds {
public:
    static IFundsStore& Current();
    static void Use(std::unique_ptr<IFundsStore> store);
    static void Close();
};

}  // namespace tf
