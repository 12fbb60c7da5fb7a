#pragma once

#include <sqlite3.h>

#include <climits>
#include <memory>
#include <string>
#include <string_view>

namespace tf {

struct SqliteCloser {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct SqliteFinalizer {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};

using SqliteConnection = std::unique_ptr<sqlite3, SqliteCloser>;
using SqliteStatement = std::unique_ptr<sqlite3_stmt, SqliteFinalizer>;

// The connection's last error as "message (code)"; the extended code tells
// apart causes that share a message.
inline std::string SqliteError(sqlite3* db, int rc) {
    const char* message = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    return std::string(message) + " (" + std::to_string(db ? sqlite3_extended_errcode(db) : rc) +
           ")";
}

// The file holds something SQLite can't read as a healthy database.
inline bool IsCorruption(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// Text and blob columns may hold any bytes, NULs included, so they are
// always read with their length.
inline std::string ColumnBytes(sqlite3_stmt* statement, int column) {
    const void* data = sqlite3_column_blob(statement, column);
    const int size = sqlite3_column_bytes(statement, column);
    if (data == nullptr || size <= 0) {
        return {};
    }
    return std::string(static_cast<const char*>(data), static_cast<size_t>(size));
}

// Binds text of any bytes, NULs included, without copying it: it must stay
// alive until the statement is reset. SQLite takes lengths as int, so a
// longer text is refused rather than cut short. An empty view may have no
// data pointer, which SQLite would bind as NULL.
inline int BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    if (text.size() > static_cast<size_t>(INT_MAX)) {
        return SQLITE_TOOBIG;
    }
    return sqlite3_bind_text(statement, index, text.empty() ? "" : text.data(),
                             static_cast<int>(text.size()), SQLITE_STATIC);
}

}  // namespace tf
