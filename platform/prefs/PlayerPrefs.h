#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace tf {

// The game's persistent settings and small progress values, by key.
//
// Keys are case-sensitive. Each key holds an int, a float or a string; a
// write replaces both the value and its type, and a read of an absent key or
// of a key holding another type returns the caller's default. Every write is
// on disk when the call returns, so Save() has nothing left to do.
//
// The store is prefs.db in the data folder, opened on first use; Open()
// points it elsewhere (tests, tools). Reads are served from memory.
// Safe to call from any thread.
class PlayerPrefs {
public:
    static void SetInt(std::string_view key, int value);
    static int GetInt(std::string_view key, int defaultValue = 0);
    static void SetFloat(std::string_view key, float value);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static void SetString(std::string_view key, std::string_view value);
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");

    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    static void Save();

    // Opens the store in `file`, closing the one open before. A corrupt file is
    // moved aside to "<file>.bad" and a fresh store started; a file that can't
    // be opened at all leaves a store in memory only. Either way is logged.
    static void Open(const std::filesystem::path& file);
    // Closes the store; the next call opens the default file again.
    static void Close();
    // Whether changes reach a file (false when working in memory only).
    static bool IsPersistent();

    // prefs.db in DataFolder::Path().
    static std::filesystem::path DefaultFile();
};

}  // namespace tf
