/*
 * Stores the level record in a file and reads it back, turning it to and from bytes with Encode
 * and Decode. Read sorts out the failures: a file it cannot open goes into a session-wide set that
 * Write refuses to touch, and one that is too large or holds no valid record is renamed out of the
 * way, so that Write can start afresh.
 */
#include "progression/ProgressFile.h"

#include <cerrno>
#include <cstring>
#include <set>
#include <string>
#include <system_error>

#include "core/Core.h"
#include "files/AtomicFile.h"
#include "files/DataFolder.h"
#include "nrbf/Decoder.h"
#include "nrbf/Encoder.h"

namespace tf {

std::filesystem::path ProgressFile::PathFor(std::string_view fileName) {
    // The name must be a single file name; "a/b" or ".." gives an empty path, which both Read and
    // Write turn away.
    if (fileName.empty() || fileName == "." || fileName == ".." ||
        fileName.find_first_of("/\\") != std::string_view::npos ||
        fileName.find('\0') != std::string_view::npos) {
        return {};
    }
    return DataFolder::Path() / (std::string(fileName) + ".dat");
}

std::filesystem::path ProgressFile::BadPath(const std::filesystem::path& file) {
    std::filesystem::path bad = file;
    bad += ".bad";
    return bad;
}

std::string ProgressFile::Encode(const LevelData& data) {
    return nrbf::Encode(data.ToRecord(), std::string(kLibraryName));
}

std::optional<LevelData> ProgressFile::Decode(std::string_view bytes) {
    auto decoded = nrbf::Decode(bytes);
    if (!decoded) {
        return std::nullopt;
    }
    return LevelData::FromRecord(*decoded);
}

namespace {
// Files that exist but could not be read this session: writing a fresh
// record over them would lose the saved progress, so they are left alone.
std::set<std::filesystem::path>& Unreadable() {
    static std::set<std::filesystem::path> files;
    return files;
}
// Clears the set so that Write accepts those files again.
void ForgetUnreadable() {
    Unreadable().clear();
}
}  // namespace

bool ProgressFile::Write(const std::filesystem::path& file, const LevelData& data) {
    if (file.empty() || Unreadable().count(file)) {
        return false;
    }
    return WriteFileAtomic(file, Encode(data));
}

std::optional<LevelData> ProgressFile::Read(const std::filesystem::path& file) {
    std::error_code ec;
    if (file.empty() || !std::filesystem::exists(file, ec)) {
        return std::nullopt;
    }
    std::optional<LevelData> data;
    const auto size = std::filesystem::file_size(file, ec);
    if (!ec && size <= kMaxBytes) {
        auto bytes = ReadFile(file);
        if (!bytes) {
            // Not damaged, only closed to us (permissions): kept as it is.
            if (Unreadable().insert(file).second) {
                // The insert reports a new entry only the first time, so the log gets one line per
                // file.
                Log::Error("progress: cannot read " + file.string() + " (" + std::strerror(errno) +
                           "); progress is not saved this session");
            }
            return std::nullopt;
        }
        data = Decode(*bytes);
    }
    // Also reached with no data for a file over the size limit, whose contents were not read.
    if (!data) {
        std::filesystem::rename(file, BadPath(file), ec);
    }
    return data;
}

}  // namespace tf

TF_ENGINE_RESET(&tf::ForgetUnreadable)
