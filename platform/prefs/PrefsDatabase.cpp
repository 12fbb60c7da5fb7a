#include "prefs/PrefsDatabase.h"

#include <climits>
#include <cmath>
#include <system_error>

#include "core/Log.h"
#include "sqlite/SqliteFiles.h"

namespace tf {
namespace {

// Values of the type column.
constexpr int kTypeInt = 1;
constexpr int kTypeFloat = 2;
constexpr int kTypeString = 3;

// Another instance of the game holding the file briefly is waited for, not
// treated as a failure.
constexpr int kBusyTimeoutMs = 2000;

constexpr size_t kMaxBytes = INT_MAX;

// Reads one stored row into `value`; false for a row this game didn't write
// (unknown type, or a value that doesn't fit it).
bool ReadValue(sqlite3_stmt* row, PrefValue& value) {
    const int type = sqlite3_column_int(row, 1);
    const int storage = sqlite3_column_type(row, 2);
    switch (type) {
        case kTypeInt: {
            if (storage != SQLITE_INTEGER) {
                return false;
            }
            const sqlite3_int64 v = sqlite3_column_int64(row, 2);
            if (v < INT_MIN || v > INT_MAX) {
                return false;
            }
            value = static_cast<int>(v);
            return true;
        }
        case kTypeFloat:
            // SQLite has no NaN: binding one stores NULL, so NULL reads back as NaN.
            if (storage == SQLITE_NULL) {
                value = std::nanf("");
                return true;
            }
            if (storage != SQLITE_FLOAT && storage != SQLITE_INTEGER) {
                return false;
            }
            value = static_cast<float>(sqlite3_column_double(row, 2));
            return true;
        case kTypeString:
            if (storage != SQLITE_BLOB && storage != SQLITE_TEXT) {
                return false;
            }
            value = ColumnBytes(row, 2);
            return true;
        default:
            return false;
    }
}

}  // namespace

std::optional<PrefsDatabase> PrefsDatabase::Open(const std::filesystem::path& file,
                                                 PrefMap& values) {
    PrefsDatabase db(file);
    Attempt attempt = db.Connect(values);
    if (attempt.outcome == Outcome::Corrupt) {
        // Closing would otherwise checkpoint the log into the damaged file
        // and delete it; both belong in the .bad set as found.
        sqlite3_db_config(db.db_.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        db.Disconnect();
        values.clear();
        const std::filesystem::path bad = WithSuffix(file, ".bad");
        std::string error;
        if (!MoveAside(file, bad, error)) {
            attempt = {Outcome::Failed, "corrupt (" + attempt.reason + ") and " + error};
        } else {
            Log::Warning("prefs: database " + file.string() + " is corrupt (" +
                         OneLine(attempt.reason) + "); moved aside to " + bad.string());
            attempt = db.Connect(values);
        }
    }
    if (attempt.outcome != Outcome::Ok) {
        Log::Error("prefs: cannot open database " + file.string() + " (" + OneLine(attempt.reason) +
                   "); preferences are kept in memory only and will not be saved");
        values.clear();
        return std::nullopt;
    }
    return db;
}

PrefsDatabase::Attempt PrefsDatabase::Connect(PrefMap& values) {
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
        a = Load(values);
    }
    if (a.outcome == Outcome::Ok) {
        a = EnableLog();
    }
    return a;
}

PrefsDatabase::Attempt PrefsDatabase::Failure(int rc, bool schemaStage) const {
    // While setting up our own table, a plain SQLITE_ERROR means the file
    // holds something in the way (a "prefs" that isn't our table).
    const bool corrupt = IsCorruption(rc) || (schemaStage && (rc & 0xff) == SQLITE_ERROR);
    return {corrupt ? Outcome::Corrupt : Outcome::Failed, SqliteError(db_.get(), rc)};
}

PrefsDatabase::Attempt PrefsDatabase::CheckPages() {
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

PrefsDatabase::Attempt PrefsDatabase::PrepareSchema() {
    sqlite3* db = db_.get();
    int rc = sqlite3_exec(db,
                          "PRAGMA synchronous=FULL;"
                          "CREATE TABLE IF NOT EXISTS prefs("
                          "key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value"
                          ") WITHOUT ROWID",
                          nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        return Failure(rc, true);
    }
    struct Cached {
        SqliteStatement& statement;
        const char* sql;
    };
    for (Cached c : {
             Cached{put_, "INSERT OR REPLACE INTO prefs(key, type, value) VALUES(?1, ?2, ?3)"},
             Cached{erase_, "DELETE FROM prefs WHERE key = ?1"},
             Cached{eraseAll_, "DELETE FROM prefs"},
         }) {
        sqlite3_stmt* raw = nullptr;
        rc = sqlite3_prepare_v3(db, c.sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
        c.statement.reset(raw);
        if (rc != SQLITE_OK) {
            return Failure(rc, true);
        }
    }
    return {Outcome::Ok, {}};
}

PrefsDatabase::Attempt PrefsDatabase::EnableLog() {
    // Durability: write-ahead log with synchronous=FULL. Each write is one
    // transaction whose commit appends to the log and fsyncs it once before
    // returning, so it survives the game being killed and the machine losing
    // power. The rollback journal with FULL is just as safe but creates,
    // syncs and deletes a journal file around every write (several fsyncs
    // and folder updates each), noticeably slower for a store written one key
    // at a time. The mode is remembered in the file. If WAL can't be used
    // (no shared memory on the filesystem) SQLite stays on the rollback
    // journal, which synchronous=FULL makes durable too.
    const int rc = sqlite3_exec(db_.get(), "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        return Failure(rc, false);
    }
    return {Outcome::Ok, {}};
}

PrefsDatabase::Attempt PrefsDatabase::Load(PrefMap& values) {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db_.get(), "SELECT key, type, value FROM prefs", -1, &raw, nullptr);
    SqliteStatement select(raw);
    if (rc != SQLITE_OK) {
        return Failure(rc, true);
    }
    values.clear();
    int skipped = 0;
    while ((rc = sqlite3_step(select.get())) == SQLITE_ROW) {
        PrefValue value;
        if (ReadValue(select.get(), value)) {
            values.insert_or_assign(ColumnBytes(select.get(), 0), std::move(value));
        } else {
            ++skipped;
        }
    }
    if (rc != SQLITE_DONE) {
        values.clear();
        return Failure(rc, false);
    }
    if (skipped > 0) {
        Log::Warning("prefs: ignored " + std::to_string(skipped) + " unreadable entries in " +
                     file_.string());
    }
    return {Outcome::Ok, {}};
}

void PrefsDatabase::Disconnect() {
    put_.reset();
    erase_.reset();
    eraseAll_.reset();
    db_.reset();
}

bool PrefsDatabase::Run(sqlite3_stmt* statement, int bindResult, std::string& error) {
    const int rc = bindResult == SQLITE_OK ? sqlite3_step(statement) : bindResult;
    const bool ok = rc == SQLITE_DONE;
    if (!ok) {
        error = bindResult == SQLITE_OK ? SqliteError(db_.get(), rc) : sqlite3_errstr(rc);
    }
    // The bindings point into the caller's buffers; drop them before returning.
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return ok;
}

int PrefsDatabase::BindKey(sqlite3_stmt* statement, std::string_view key) {
    // SQLite takes lengths as int; a longer key would be cut short.
    if (key.size() > kMaxBytes) {
        return SQLITE_TOOBIG;
    }
    // An empty view may have no data pointer, which SQLite would bind as NULL.
    return sqlite3_bind_text(statement, 1, key.empty() ? "" : key.data(),
                             static_cast<int>(key.size()), SQLITE_STATIC);
}

int PrefsDatabase::BindValue(sqlite3_stmt* statement, const PrefValue& value) {
    if (const int* i = std::get_if<int>(&value)) {
        const int rc = sqlite3_bind_int(statement, 2, kTypeInt);
        return rc != SQLITE_OK ? rc : sqlite3_bind_int(statement, 3, *i);
    }
    if (const float* f = std::get_if<float>(&value)) {
        const int rc = sqlite3_bind_int(statement, 2, kTypeFloat);
        return rc != SQLITE_OK ? rc : sqlite3_bind_double(statement, 3, static_cast<double>(*f));
    }
    const std::string& text = std::get<std::string>(value);
    if (text.size() > kMaxBytes) {
        return SQLITE_TOOBIG;
    }
    const int rc = sqlite3_bind_int(statement, 2, kTypeString);
    if (rc != SQLITE_OK) {
        return rc;
    }
    // Strings are stored as blobs: exactly the bytes given, NULs and invalid
    // UTF-8 included. An empty one needs zeroblob, since a blob bound from a
    // null pointer becomes NULL.
    if (text.empty()) {
        return sqlite3_bind_zeroblob(statement, 3, 0);
    }
    return sqlite3_bind_blob(statement, 3, text.data(), static_cast<int>(text.size()),
                             SQLITE_STATIC);
}

bool PrefsDatabase::Put(std::string_view key, const PrefValue& value, std::string& error) {
    int rc = BindKey(put_.get(), key);
    if (rc == SQLITE_OK) {
        rc = BindValue(put_.get(), value);
    }
    return Run(put_.get(), rc, error);
}

bool PrefsDatabase::Erase(std::string_view key, std::string& error) {
    return Run(erase_.get(), BindKey(erase_.get(), key), error);
}

bool PrefsDatabase::EraseAll(std::string& error) {
    return Run(eraseAll_.get(), SQLITE_OK, error);
}

}  // namespace tf
