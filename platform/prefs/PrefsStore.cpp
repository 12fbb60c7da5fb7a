/*
 * Keeps preferences in a map that answers every read, and mirrors changes to the database when
 * there is one. Changes go to the map first, so a failed write still takes effect for this run.
 */
#include "prefs/PrefsStore.h"

#include <string>
#include <utility>

#include "core/Log.h"

namespace tf {

// Open fills values_ while db_ is being initialized, so values_ must stay declared before db_.
PrefsStore::PrefsStore(const std::filesystem::path& file)
    : db_(PrefsDatabase::Open(file, values_)) {}

const PrefValue* PrefsStore::Find(std::string_view key) const {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

void PrefsStore::Set(std::string_view key, PrefValue value) {
    auto it = values_.find(key);
    if (it != values_.end()) {
        it->second = std::move(value);
    } else {
        it = values_.emplace(std::string(key), std::move(value)).first;
    }
    if (db_) {
        std::string error;
        // The argument has been moved into the map, so the entry is what gets written.
        const bool ok = db_->Put(key, it->second, error);
        Report(ok, ok ? std::string() : "save '" + std::string(key) + "'", error);
    }
}

void PrefsStore::Erase(std::string_view key) {
    auto it = values_.find(key);
    if (it == values_.end()) {
        return;
    }
    values_.erase(it);
    if (db_) {
        std::string error;
        const bool ok = db_->Erase(key, error);
        Report(ok, ok ? std::string() : "delete '" + std::string(key) + "'", error);
    }
}

void PrefsStore::EraseAll() {
    values_.clear();
    if (db_) {
        std::string error;
        // Sent even when the map is empty, which also removes rows that loading skipped as
        // unreadable.
        Report(db_->EraseAll(error), "delete all preferences", error);
    }
}

// Needs db_ to be set. The flag is shared by all kinds of write: fail, fail, success, fail logs
// two errors.
void PrefsStore::Report(bool ok, std::string_view what, const std::string& error) {
    if (ok) {
        failing_ = false;
        return;
    }
    if (!failing_) {
        Log::Error("prefs: cannot " + std::string(what) + " in " + db_->File().string() + " (" +
                   error + "); the change is kept in memory only");
    }
    failing_ = true;
}

}  // namespace tf
