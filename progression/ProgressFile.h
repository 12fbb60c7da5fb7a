#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

#include "progression/LevelData.h"

namespace tf {

// The level progress on disk: <data folder>/<FileName>.dat holding one
// LevelData object in the MS-NRBF binary object-graph format. Writes replace
// the file atomically, so a crash leaves the old record or the new one.
// Nothing here reports errors: the game carries on with what it has.
class ProgressFile {
public:
    // The library the class record names; nothing else reads the file.
    static constexpr std::string_view kLibraryName =
        "Tidefang, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";
    // Larger files are not progress files.
    static constexpr std::uintmax_t kMaxBytes = 1 << 20;

    // The file for a base name, or an empty path when the name is empty or
    // would leave the data folder.
    static std::filesystem::path PathFor(std::string_view fileName);

    // The bytes stored for a record.
    static std::string Encode(const LevelData& data);
    // The record in a file's bytes, or nullopt for anything else.
    static std::optional<LevelData> Decode(std::string_view bytes);

    // Creates or replaces the file with the record. False when it could not
    // be written (the old file, if any, is then untouched).
    static bool Write(const std::filesystem::path& file, const LevelData& data);
    // The record in the file, or nullopt when there is none. A file that
    // exists but cannot be read as a record is moved aside to
    // "<file>.bad" (replacing an older one), so the fresh record written
    // after it does not destroy what the player had.
    static std::optional<LevelData> Read(const std::filesystem::path& file);
    static std::filesystem::path BadPath(const std::filesystem::path& file);
};

}  // namespace tf
