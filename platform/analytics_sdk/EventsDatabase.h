#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "analytics_sdk/StoredEvent.h"
#include "sqlite/SqliteStore.h"

namespace tf {

// The SQLite file behind the local event store, one row per event in
//   events(id INTEGER PRIMARY KEY, time TEXT, channel TEXT, name TEXT,
//          parameters TEXT, revenue REAL)
// Every insert is its own transaction and is on disk when the call returns.
// Values are always bound as statement parameters. Not thread-safe: the
// store serialises access.
class EventsDatabase {
public:
    // Why a database could not be opened.
    enum class Problem { None, Permission, Other };

    // Opens the database at `file`, creating it if needed. A file that isn't
    // a healthy event database is moved aside to "<file>.bad" (with its
    // -wal/-shm companions) and a fresh one is started in its place, with a
    // warning in the log. Returns nullopt, with an error logged and the cause
    // in `problem`, when no database can be used.
    static std::optional<EventsDatabase> Open(const std::filesystem::path& file, Problem& problem);

    // Appends `event` (its id is ignored; the database numbers rows). On
    // failure returns false with SQLite's message in `error`.
    bool Insert(const StoredEvent& event, std::string& error);
    // Every row, oldest first. On failure returns false with the rows read so
    // far in `rows` and the message in `error`.
    bool ReadAll(std::vector<StoredEvent>& rows, std::string& error);

    const std::filesystem::path& File() const { return store_.File(); }

private:
    explicit EventsDatabase(SqliteStore store) : store_(std::move(store)) {}

    SqliteStore store_;
};

}  // namespace tf
