#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "sqlite/Sqlite.h"

namespace tf {

// A result code from one step of opening a store. While the store sets up
// its own tables (`schemaStage`), a plain SQLITE_ERROR means the file holds
// something in the way of them, which counts as damage.
struct SqliteStep {
    int rc = SQLITE_OK;
    bool schemaStage = false;
};

// What a store's file holds and how its log lines read:
//   "<subsystem>: <what> <file> is corrupt (<why>); moved aside to <file>.bad"
//   "<subsystem>: cannot open <what> <file> (<why>); <without>"
struct SqliteStoreSetup {
    std::string_view subsystem;  // "prefs"
    std::string_view what;       // "database"
    std::string_view without;    // what the game does without the file
    const char* schema = "";     // CREATE TABLE IF NOT EXISTS ...
    // Prepared once and kept, in this order. Preparing them also checks that
    // existing tables have the columns they use.
    std::vector<const char*> statements;
    // Optional: reads the file once its statements are prepared, before
    // anything else is written to it, so damage found here is still moved
    // aside exactly as found. Called again for the fresh file after a move.
    std::function<SqliteStep(sqlite3*)> load;
};

// A SQLite file that is on disk when each write returns: the connection and
// the store's prepared statements. A file that isn't a healthy database of
// the store's kind is moved aside to "<file>.bad" (with its -wal/-shm
// companions) and a fresh one is started in its place, with a warning in the
// log; any other failure is logged as an error and no store is opened.
class SqliteStore {
public:
    // Opens (creating if needed) the database at `file`. When it returns
    // nullopt, `permissionDenied` (if given) tells whether the cause was
    // being refused access to the file or its folder.
    static std::optional<SqliteStore> Open(const std::filesystem::path& file,
                                           const SqliteStoreSetup& setup,
                                           bool* permissionDenied = nullptr);

    sqlite3* Connection() const { return db_.get(); }
    // The statement setup.statements[index] was prepared from.
    sqlite3_stmt* Statement(size_t index) const { return statements_[index].get(); }
    const std::filesystem::path& File() const { return file_; }

    // Steps a write statement whose parameters were bound with `bindResult`
    // (a failed bind skips the step), then resets it and drops its bindings.
    // On failure returns false with SQLite's message in `error`.
    bool Run(sqlite3_stmt* statement, int bindResult, std::string& error) const;

private:
    enum class Outcome { Ok, Corrupt, Failed };
    struct Attempt {
        Outcome outcome;
        std::string reason;
        bool permission = false;
    };

    explicit SqliteStore(std::filesystem::path file) : file_(std::move(file)) {}

    // Opens the file and sets it up, step by step; the first step that fails
    // decides the outcome.
    Attempt Connect(const SqliteStoreSetup& setup);
    Attempt CheckPages();
    Attempt PrepareSchema(const SqliteStoreSetup& setup);
    Attempt EnableLog();
    Attempt Failure(SqliteStep step) const;
    void Disconnect();

    std::filesystem::path file_;
    // Declared after the connection, so they are finalized before it closes.
    SqliteConnection db_;
    std::vector<SqliteStatement> statements_;
};

}  // namespace tf
