#include "prefs/PrefsDatabase.h"

#include <climits>
#include <cmath>

#include "core/Log.h"

namespace tf {
namespace {

// Values of the type column.
constexpr int kTypeInt = 1;
constexpr int kTypeFloat = 2;
constexpr int kTypeString = 3;

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs("
    "key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value"
    ") WITHOUT ROWID";
// The statements the store keeps prepared, and their places in it.
constexpr const char* kPut = "INSERT OR REPLACE INTO prefs(key, type, value) VALUES(?1, ?2, ?3)";
constexpr const char* kErase = "DELETE FROM prefs WHERE key = ?1";
constexpr const char* kEraseAll = "DELETE FROM prefs";
enum Statement : size_t { kPutIndex, kEraseIndex, kEraseAllIndex };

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

int BindValue(sqlite3_stmt* statement, const PrefValue& value) {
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

SqliteStep Load(sqlite3* db, const std::filesystem::path& file, PrefMap& values) {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db, "SELECT key, type, value FROM prefs", -1, &raw, nullptr);
    SqliteStatement select(raw);
    if (rc != SQLITE_OK) {
        return {rc, true};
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
        return {rc};
    }
    if (skipped > 0) {
        Log::Warning("prefs: ignored " + std::to_string(skipped) + " unreadable entries in " +
                     file.string());
    }
    return {};
}

// "file:" URI of a path: the characters a URI gives meaning to are escaped.
std::string FileUri(const std::filesystem::path& file, const char* options) {
    std::string uri = "file:";
    for (char c : file.string()) {
        if (c == '%' || c == '?' || c == '#') {
            constexpr char kHex[] = "0123456789ABCDEF";
            uri += '%';
            uri += kHex[(static_cast<unsigned char>(c) >> 4) & 0xF];
            uri += kHex[static_cast<unsigned char>(c) & 0xF];
        } else {
            uri += c;
        }
    }
    return uri + "?" + options;
}

// A data folder the game may not write to still holds the player's saved
// preferences: they are read without writing anything. SQLite reads a
// write-ahead log without its -shm when it can; failing that, the file alone.
bool LoadReadOnly(const std::filesystem::path& file, PrefMap& values) {
    for (const char* options : {"mode=ro", "mode=ro&immutable=1"}) {
        sqlite3* raw = nullptr;
        const int rc =
            sqlite3_open_v2(FileUri(file, options).c_str(), &raw,
                            SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOFOLLOW, nullptr);
        SqliteConnection db(raw);
        if (rc == SQLITE_OK && Load(db.get(), file, values).rc == SQLITE_OK) {
            return true;
        }
    }
    values.clear();
    return false;
}

}  // namespace

std::optional<PrefsDatabase> PrefsDatabase::Open(const std::filesystem::path& file,
                                                 PrefMap& values) {
    const SqliteStoreSetup setup{
        .subsystem = "prefs",
        .what = "database",
        .without = "preferences are kept in memory only and will not be saved",
        .schema = kSchema,
        .statements = {kPut, kErase, kEraseAll},
        .load = [&](sqlite3* db) { return Load(db, file, values); },
    };
    bool permissionDenied = false;
    std::optional<SqliteStore> store = SqliteStore::Open(file, setup, &permissionDenied);
    if (!store) {
        values.clear();
        if (permissionDenied && LoadReadOnly(file, values)) {
            Log::Warning("prefs: read " + std::to_string(values.size()) +
                         " saved preferences from " + file.string() +
                         " without writing; changes are kept in memory only");
        }
        return std::nullopt;
    }
    return PrefsDatabase(std::move(*store));
}

bool PrefsDatabase::Put(std::string_view key, const PrefValue& value, std::string& error) {
    sqlite3_stmt* put = store_.Statement(kPutIndex);
    int rc = BindText(put, 1, key);
    if (rc == SQLITE_OK) {
        rc = BindValue(put, value);
    }
    return store_.Run(put, rc, error);
}

bool PrefsDatabase::Erase(std::string_view key, std::string& error) {
    sqlite3_stmt* erase = store_.Statement(kEraseIndex);
    return store_.Run(erase, BindText(erase, 1, key), error);
}

bool PrefsDatabase::EraseAll(std::string& error) {
    return store_.Run(store_.Statement(kEraseAllIndex), SQLITE_OK, error);
}

}  // namespace tf
