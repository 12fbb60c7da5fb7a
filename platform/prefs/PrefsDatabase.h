#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "prefs/PrefValue.h"
#include "sqlite/Sqlite.h"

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

    const std::filesystem::path& File() const { return file_; }

private:
    enum class Outcome { Ok, Corrupt, Failed };
    struct Attempt {
        Outcome outcome;
        std::string reason;
    };

    explicit PrefsDatabase(std::filesystem::path file) : file_(std::move(file)) {}

    // Opens the file and reads it into `values`, step by step; the first step
    // that fails decides the outcome.
    Attempt Connect(PrefMap& values);
    Attempt CheckPages();
    Attempt PrepareSchema();
    Attempt Load(PrefMap& values);
    Attempt EnableLog();
    Attempt Failure(int rc, bool schemaStage) const;
    // Steps a write statement whose parameters were bound with `bindResult`
    // (a failed bind skips the step), then resets it.
    bool Run(sqlite3_stmt* statement, int bindResult, std::string& error);
    static int BindKey(sqlite3_stmt* statement, std::string_view key);
    static int BindValue(sqlite3_stmt* statement, const PrefValue& value);
    void Disconnect();

    std::filesystem::path file_;
    // Declared after the connection, so they are finalized before it closes.
    SqliteConnection db_;
    SqliteStatement put_;
    SqliteStatement erase_;
    SqliteStatement eraseAll_;
};

}  // namespace tf
