#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "prefs/PrefValue.h"
#include "sqlite/SqliteStore.h"

namespace tf {

// The SQLite file behind the preferences: one row per key in
//   prefs(key TEXT PRIMARY KEY, type INTEGER, value)
// Every write is its own transaction and is on disk when the call returns.
// Keys and values are always bound as statement parameters.
class PrefsDatabase {
public:
    // Opens the database at `file`, creating it if needed, and fills `values`
    // with what it holds. A file that isn't a healthy preferences database is
    // moved aside to "<file>.bad" (with its -wal/-shm companions) and a fresh
    // one is started in its place, with a warning in the log. Returns nullopt,
    // with an error logged and `values` empty, when no database can be used.
    static std::optional<PrefsDatabase> Open(const std::filesystem::path& file, PrefMap& values);

    // On failure these return false with SQLite's message in `error`.
    bool Put(std::string_view key, const PrefValue& value, std::string& error);
    bool Erase(std::string_view key, std::string& error);
    bool EraseAll(std::string& error);

    const std::filesystem::path& File() const { return store_.File(); }

private:
    explicit PrefsDatabase(SqliteStore store) : store_(std::move(store)) {}

    SqliteStore store_;
};

}  // namespace tf
