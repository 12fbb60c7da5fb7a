#include "sqlite/SqliteStore.h"

#include <cerrno>

#include "core/Log.h"
#include "sqlite/SqliteFiles.h"

namespace tf {
namespace {

// Another instance of the game (or `tidefang --events`) holding the file
// briefly is waited for, not treated as a failure.
constexpr int kBusyTimeoutMs = 2000;

}  // namespace

std::optional<SqliteStore> SqliteStore::Open(const std::filesystem::path& file,
                                             const SqliteStoreSetup& setup,
                                             bool* permissionDenied) {
    if (permissionDenied != nullptr) {
        *permissionDenied = false;
    }
    const std::string subsystem(setup.subsystem);
    const std::string what(setup.what);
    SqliteStore store(file);
    if (NotAPlainStore(file)) {
        // Opening would fail every session (or follow a link out of the
        // data folder); a fresh store starts once it is out of the way.
        const std::filesystem::path bad = FreeBadName(WithSuffix(file, ".bad"));
        std::string error;
        if (MoveAside(file, bad, error)) {
            Log::Warning(subsystem + ": " + what + " " + file.string() +
                         " is not a plain file; moved aside to " + bad.string());
        }
    }
    Attempt attempt = store.Connect(setup);
    if (attempt.outcome == Outcome::Corrupt) {
        // Closing would otherwise checkpoint the log into the damaged file
        // and delete it; both belong in the .bad set as found.
        sqlite3_db_config(store.db_.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        store.Disconnect();
        const std::filesystem::path bad = WithSuffix(file, ".bad");
        std::string error;
        if (!MoveAside(file, bad, error)) {
            attempt = {Outcome::Failed, "corrupt (" + attempt.reason + ") and " + error};
        } else {
            Log::Warning(subsystem + ": " + what + " " + file.string() + " is corrupt (" +
                         OneLine(attempt.reason) + "); moved aside to " + bad.string());
            attempt = store.Connect(setup);
        }
    }
    if (attempt.outcome != Outcome::Ok) {
        Log::Error(subsystem + ": cannot open " + what + " " + file.string() + " (" +
                   OneLine(attempt.reason) + "); " + std::string(setup.without));
        if (permissionDenied != nullptr) {
            *permissionDenied = attempt.permission;
        }
        return std::nullopt;
    }
    return store;
}

SqliteStore::Attempt SqliteStore::Connect(const SqliteStoreSetup& setup) {
    sqlite3* raw = nullptr;
    const int rc =
        sqlite3_open_v2(file_.c_str(), &raw,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW, nullptr);
    // SQLite hands back a connection even when opening fails; it owns the message.
    db_.reset(raw);
    if (rc != SQLITE_OK) {
        return Failure({rc});
    }
    sqlite3_extended_result_codes(db_.get(), 1);
    sqlite3_busy_timeout(db_.get(), kBusyTimeoutMs);
    // The file is checked before anything is written to it, so a file moved
    // aside is exactly what was found.
    Attempt a = CheckPages();
    if (a.outcome == Outcome::Ok) {
        a = PrepareSchema(setup);
    }
    if (a.outcome == Outcome::Ok && setup.load) {
        if (const SqliteStep step = setup.load(db_.get()); step.rc != SQLITE_OK) {
            a = Failure(step);
        }
    }
    if (a.outcome == Outcome::Ok) {
        a = EnableLog();
    }
    return a;
}

SqliteStore::Attempt SqliteStore::Failure(SqliteStep step) const {
    const int primary = step.rc & 0xff;
    const bool corrupt = IsCorruption(step.rc) || (step.schemaStage && primary == SQLITE_ERROR);
    const int systemError = db_ ? sqlite3_system_errno(db_.get()) : 0;
    const bool permission = primary == SQLITE_READONLY || primary == SQLITE_PERM ||
                            primary == SQLITE_AUTH || systemError == EACCES ||
                            systemError == EPERM || systemError == EROFS;
    return {corrupt ? Outcome::Corrupt : Outcome::Failed, SqliteError(db_.get(), step.rc),
            !corrupt && permission};
}

SqliteStore::Attempt SqliteStore::CheckPages() {
    // The first read of the file: this is where a file that isn't a database
    // at all shows (SQLITE_NOTADB). quick_check then walks every page.
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db_.get(), "PRAGMA quick_check", -1, &raw, nullptr);
    SqliteStatement check(raw);
    if (rc != SQLITE_OK) {
        return Failure({rc});
    }
    rc = sqlite3_step(check.get());
    if (rc != SQLITE_ROW) {
        return Failure({rc});
    }
    const std::string verdict = ColumnBytes(check.get(), 0);
    if (verdict != "ok") {
        return {Outcome::Corrupt, "quick_check: " + verdict};
    }
    return {Outcome::Ok, {}};
}

SqliteStore::Attempt SqliteStore::PrepareSchema(const SqliteStoreSetup& setup) {
    sqlite3* db = db_.get();
    int rc = sqlite3_exec(db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        return Failure({rc});
    }
    rc = sqlite3_exec(db, setup.schema, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        return Failure({rc, true});
    }
    statements_.clear();
    for (const char* sql : setup.statements) {
        sqlite3_stmt* raw = nullptr;
        rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
        statements_.emplace_back(raw);
        if (rc != SQLITE_OK) {
            return Failure({rc, true});
        }
    }
    return {Outcome::Ok, {}};
}

SqliteStore::Attempt SqliteStore::EnableLog() {
    // Durability: write-ahead log with synchronous=FULL. Each write is one
    // transaction whose commit appends to the log and fsyncs it once before
    // returning, so it survives the game being killed and the machine losing
    // power. The rollback journal with FULL is just as safe but creates,
    // syncs and deletes a journal file around every write (several fsyncs
    // and folder updates each), noticeably slower for stores written one row
    // at a time. The mode is remembered in the file. If WAL can't be used
    // (no shared memory on the filesystem) SQLite stays on the rollback
    // journal, which synchronous=FULL makes durable too.
    const int rc = sqlite3_exec(db_.get(), "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        return Failure({rc});
    }
    return {Outcome::Ok, {}};
}

void SqliteStore::Disconnect() {
    statements_.clear();
    db_.reset();
}

bool SqliteStore::Run(sqlite3_stmt* statement, int bindResult, std::string& error) const {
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

}  // namespace tf
