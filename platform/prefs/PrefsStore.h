#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

#include "prefs/PrefValue.h"
#include "prefs/PrefsDatabase.h"

namespace tf {

// The preferences of one database file, held in memory for fast reads and
// written through to the file on every change. When the file can't be used
// the store still works, in memory only, so the game never fails over its
// settings; the cause is in the log.
class PrefsStore {
public:
    explicit PrefsStore(const std::filesystem::path& file);

    // The stored value, or nullptr if the key is absent.
    const PrefValue* Find(std::string_view key) const;
    void Set(std::string_view key, PrefValue value);
    void Erase(std::string_view key);
    void EraseAll();

    // Whether changes reach the file.
    bool Persistent() const { return db_.has_value(); }

private:
    // Logs a failed write, once until writes succeed again, so a full disk
    // doesn't flood the log from a setting changed every frame.
    void Report(bool ok, std::string_view what, const std::string& error);

    PrefMap values_;
    std::optional<PrefsDatabase> db_;
    bool failing_ = false;
};

}  // namespace tf
