#include "analytics_sdk/EventsDatabase.h"

#include <cerrno>
#include <climits>
#include <string_view>
#include <system_error>

#include "core/Log.h"
#include "sqlite/SqliteFiles.h"

namespace tf {
namespace {

// Another instance of the game (or `tidefang --events`) holding the file
// briefly is waited for, not treated as a failure.
constexpr int kBusyTimeoutMs = 2000;

constexpr size_t kMaxBytes = INT_MAX;

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS events("
    "id INTEGER PRIMARY KEY, time TEXT NOT NULL, channel TEXT NOT NULL, name TEXT NOT NULL, "
    "parameters TEXT NOT NULL, revenue REAL)";
constexpr const char* kInsert =
    "INSERT INTO events(time, channel, name, parameters, revenue) VALUES(?1, ?2, ?3, ?4, ?5)";
constexpr const char* kSelect =
    "SELECT id, time, channel, name, parameters, revenue FROM events ORDER BY id";

// Text of any bytes, NULs included. An empty view may have no data pointer,
// which SQLite would bind as NULL.
int BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    if (text.size() > kMaxBytes) {
        return SQLITE_TOOBIG;
    }
    return sqlite3_bind_text(statement, index, text.empty() ? "" : text.data(),
                             static_cast<int>(text.size()), SQLITE_STATIC);
}

int BindEvent(sqlite3_stmt* statement, const StoredEvent& event) {
    int rc = BindText(statement, 1, event.time);
    if (rc == SQLITE_OK) {
        rc = BindText(statement, 2, event.channel);
    }
    if (rc == SQLITE_OK) {
        rc = BindText(statement, 3, event.name);
    }
    if (rc == SQLITE_OK) {
        rc = BindText(statement, 4, event.parameters);
    }
    if (rc == SQLITE_OK) {
        rc = event.revenue ? sqlite3_bind_double(statement, 5, *event.revenue)
                           : sqlite3_bind_null(statement, 5);
    }
    return rc;
}

StoredEvent ReadRow(sqlite3_stmt* row) {
    StoredEvent event;
    event.id = sqlite3_column_int64(row, 0);
    event.time = ColumnBytes(row, 1);
    event.channel = ColumnBytes(row, 2);
    event.name = ColumnBytes(row, 3);
    event.parameters = ColumnBytes(row, 4);
    if (sqlite3_column_type(row, 5) != SQLITE_NULL) {
        event.revenue = sqlite3_column_double(row, 5);
    }
    return event;
}

}  // namespace

std::optional<EventsDatabase> EventsDatabase::Open(const std::filesystem::path& file,
                                                   Problem& problem) {
    problem = Problem::None;
    EventsDatabase db(file);
    Attempt attempt = db.Connect();
    if (attempt.outcome == Outcome::Corrupt) {
        // Closing would otherwise checkpoint the log into the damaged file
        // and delete it; both belong in the .bad set as found.
        sqlite3_db_config(db.db_.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        db.Disconnect();
        const std::filesystem::path bad = WithSuffix(file, ".bad");
        std::string error;
        if (!MoveAside(file, bad, error)) {
            attempt = {Outcome::Failed, "corrupt (" + attempt.reason + ") and " + error};
        } else {
            Log::Warning("analytics: event store " + file.string() + " is corrupt (" +
                         OneLine(attempt.reason) + "); moved aside to " + bad.string());
            attempt = db.Connect();
        }
    }
    if (attempt.outcome != Outcome::Ok) {
        Log::Error("analytics: cannot open event store " + file.string() + " (" +
                   OneLine(attempt.reason) + "); events will not be kept");
        problem = attempt.permission ? Problem::Permission : Problem::Other;
        return std::nullopt;
    }
    return db;
}

EventsDatabase::Attempt EventsDatabase::Connect() {
    sqlite3* raw = nullptr;
    const int rc =
        sqlite3_open_v2(file_.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // SQLite hands back a connection even when opening fails; it owns the message.
    db_.reset(raw);
    if (rc != SQLITE_OK) {
        return Failure(rc, false);
    }
    sqlite3_extended_result_codes(db_.get(), 1);
    sqlite3_busy_timeout(db_.get(), kBusyTimeoutMs);
    // The file is checked before anything is written to it, so a file moved
    // aside is exactly what was found.
    Attempt a = CheckPages();
    if (a.outcome == Outcome::Ok) {
        a = PrepareSchema();
    }
    if (a.outcome == Outcome::Ok) {
        a = EnableLog();
    }
    return a;
}

EventsDatabase::Attempt EventsDatabase::Failure(int rc, bool schemaStage) const {
    // While setting up our own table, a plain SQLITE_ERROR means the file
    // holds something in the way (an "events" that isn't our table).
    const int primary = rc & 0xff;
    const bool corrupt = IsCorruption(rc) || (schemaStage && primary == SQLITE_ERROR);
    const int systemError = db_ ? sqlite3_system_errno(db_.get()) : 0;
    const bool permission = primary == SQLITE_READONLY || primary == SQLITE_PERM ||
                            primary == SQLITE_AUTH || systemError == EACCES ||
                            systemError == EPERM || systemError == EROFS;
    return {corrupt ? Outcome::Corrupt : Outcome::Failed, SqliteError(db_.get(), rc),
            !corrupt && permission};
}

EventsDatabase::Attempt EventsDatabase::CheckPages() {
    // The first read of the file: this is where a file that isn't a database
    // at all shows (SQLITE_NOTADB). quick_check then walks every page.
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db_.get(), "PRAGMA quick_check", -1, &raw, nullptr);
    SqliteStatement check(raw);
    if (rc != SQLITE_OK) {
        return Failure(rc, false);
    }
    rc = sqlite3_step(check.get());
    if (rc != SQLITE_ROW) {
        return Failure(rc, false);
    }
    const std::string verdict = ColumnBytes(check.get(), 0);
    if (verdict != "ok") {
        return {Outcome::Corrupt, "quick_check: " + verdict};
    }
    return {Outcome::Ok, {}};
}

EventsDatabase::Attempt EventsDatabase::PrepareSchema() {
    sqlite3* db = db_.get();
    int rc = sqlite3_exec(db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        return Failure(rc, false);
    }
    rc = sqlite3_exec(db, kSchema, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        return Failure(rc, true);
    }
    // Preparing both statements also checks that an existing "events" table
    // has our columns.
    struct Cached {
        SqliteStatement& statement;
        const char* sql;
    };
    for (Cached c : {Cached{insert_, kInsert}, Cached{select_, kSelect}}) {
        sqlite3_stmt* raw = nullptr;
        rc = sqlite3_prepare_v3(db, c.sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
        c.statement.reset(raw);
        if (rc != SQLITE_OK) {
            return Failure(rc, true);
        }
    }
    return {Outcome::Ok, {}};
}

EventsDatabase::Attempt EventsDatabase::EnableLog() {
    // Durability: write-ahead log with synchronous=FULL. Each event is one
    // transaction whose commit appends to the log and fsyncs it once before
    // returning, so it survives the game being killed and the machine losing
    // power, at one sync per event rather than the several a rollback
    // journal costs. If WAL can't be used (no shared memory on the
    // filesystem) SQLite stays on the rollback journal, which
    // synchronous=FULL makes durable too.
    const int rc = sqlite3_exec(db_.get(), "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        return Failure(rc, false);
    }
    return {Outcome::Ok, {}};
}

void EventsDatabase::Disconnect() {
    insert_.reset();
    select_.reset();
    db_.reset();
}

bool EventsDatabase::Insert(const StoredEvent& event, std::string& error) {
    sqlite3_stmt* statement = insert_.get();
    const int bound = BindEvent(statement, event);
    const int rc = bound == SQLITE_OK ? sqlite3_step(statement) : bound;
    const bool ok = rc == SQLITE_DONE;
    if (!ok) {
        error = bound == SQLITE_OK ? SqliteError(db_.get(), rc) : sqlite3_errstr(rc);
    }
    // The bindings point into the caller's strings; drop them before returning.
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return ok;
}

bool EventsDatabase::ReadAll(std::vector<StoredEvent>& rows, std::string& error) {
    sqlite3_stmt* statement = select_.get();
    int rc = SQLITE_OK;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
        rows.push_back(ReadRow(statement));
    }
    const bool ok = rc == SQLITE_DONE;
    if (!ok) {
        error = SqliteError(db_.get(), rc);
    }
    sqlite3_reset(statement);
    return ok;
}

}  // namespace tf
