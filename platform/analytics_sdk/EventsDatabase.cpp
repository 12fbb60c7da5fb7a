/*
 * Stores analytics events as rows of a SQLite table, with SqliteStore owning the connection and
 * the prepared statements. Open hands it the schema and the two statements, Insert binds an event
 * to the first, and ReadAll steps through the second. Both statements are reused from call to
 * call, so calls must not overlap.
 */
#include "analytics_sdk/EventsDatabase.h"

namespace tf {
namespace {

// SQLite numbers the rows itself, as the insert gives no id. An existing events table is left as
// it is, so a column added here would not appear in older files.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS events("
    "id INTEGER PRIMARY KEY, time TEXT NOT NULL, channel TEXT NOT NULL, name TEXT NOT NULL, "
    "parameters TEXT NOT NULL, revenue REAL)";
// The statements the store keeps prepared, and their places in it.
constexpr const char* kInsert =
    "INSERT INTO events(time, channel, name, parameters, revenue) VALUES(?1, ?2, ?3, ?4, ?5)";
// ReadRow picks the columns by position, so their order here and its indexes must change together.
constexpr const char* kSelect =
    "SELECT id, time, channel, name, parameters, revenue FROM events ORDER BY id";
// These must follow the order of the statements list in Open.
enum Statement : size_t { kInsertIndex, kSelectIndex };

// Parameters are numbered from 1, unlike the result columns in ReadRow, which start at 0. The
// first failed bind skips the rest and its code is returned.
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
        // An event without revenue is stored as NULL, which keeps it distinct from a revenue of 0.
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
    // Reading NULL as a double would give 0, so the type is checked first and revenue stays unset.
    if (sqlite3_column_type(row, 5) != SQLITE_NULL) {
        event.revenue = sqlite3_column_double(row, 5);
    }
    return event;
}

}  // namespace

std::optional<EventsDatabase> EventsDatabase::Open(const std::filesystem::path& file,
                                                   Problem& problem) {
    const SqliteStoreSetup setup{
        .subsystem = "analytics",
        .what = "event store",
        .without = "events will not be kept",
        .schema = kSchema,
        .statements = {kInsert, kSelect},
        .load = {},
    };
    bool permissionDenied = false;
    std::optional<SqliteStore> store = SqliteStore::Open(file, setup, &permissionDenied);
    if (!store) {
        problem = permissionDenied ? Problem::Permission : Problem::Other;
        return std::nullopt;
    }
    problem = Problem::None;
    return EventsDatabase(std::move(*store));
}

bool EventsDatabase::Insert(const StoredEvent& event, std::string& error) {
    sqlite3_stmt* insert = store_.Statement(kInsertIndex);
    return store_.Run(insert, BindEvent(insert, event), error);
}

bool EventsDatabase::ReadAll(std::vector<StoredEvent>& rows, std::string& error) {
    sqlite3_stmt* statement = store_.Statement(kSelectIndex);
    int rc = SQLITE_OK;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
        // Rows are added after whatever the caller's vector already holds.
        rows.push_back(ReadRow(statement));
    }
    // The loop ends on any code other than a row; only SQLITE_DONE means the whole table was read.
    const bool ok = rc == SQLITE_DONE;
    if (!ok) {
        error = SqliteError(store_.Connection(), rc);
    }
    // Needed after a failure too, so that the next ReadAll starts again from the first row.
    sqlite3_reset(statement);
    return ok;
}

}  // namespace tf
