/*
 * Works out which folder holds the game's lasting data and creates it on request. A lookup tries a
 * process-wide override first, then the environment, then the account database, and stops at the
 * first usable answer. The override is the one piece of shared state and sits behind a mutex; the
 * rest is worked out afresh on each request.
 */
#include "files/DataFolder.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <mutex>
#include <string>
#include <system_error>
#include <vector>

#include "core/Log.h"

namespace tf {
namespace {

constexpr const char* kFolderName = "tidefang";

struct OverrideState {
    std::mutex mutex;
    std::filesystem::path folder;
};

// A function-local static is built on first use, so a caller running during static initialization
// still finds a constructed mutex and path.
OverrideState& Override() {
    static OverrideState state;
    return state;
}

// An environment variable, or empty when unset.
std::string Env(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

// $HOME, or the account's home directory when HOME is unset (as it can be
// under some service managers).
std::filesystem::path HomeFolder() {
    std::string home = Env("HOME");
    if (!home.empty()) {
        return home;
    }
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size > 0 ? static_cast<size_t>(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    // A return of 0 with `found` still null means the user has no entry. The strings in `entry`
    // point into `buffer`, so the result must become a path before the buffer goes away.
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
        found->pw_dir && found->pw_dir[0] != '\0') {
        return found->pw_dir;
    }
    return {};
}

std::filesystem::path Resolve() {
    {
        OverrideState& s = Override();
        std::lock_guard lock(s.mutex);
        if (!s.folder.empty()) {
            return s.folder;
        }
    }
    // The XDG base directory rules say a relative XDG_DATA_HOME is invalid
    // and must be ignored.
    std::filesystem::path xdg = Env("XDG_DATA_HOME");
    if (!xdg.empty() && xdg.is_absolute()) {
        return xdg / kFolderName;
    }
    std::filesystem::path home = HomeFolder();
    if (home.empty()) {
        Log::Warning("files: neither HOME nor a home directory is known; using ./tidefang");
        return std::filesystem::current_path() / kFolderName;
    }
    return home / ".local" / "share" / kFolderName;
}

}  // namespace

void DataFolder::SetOverride(const std::filesystem::path& folder) {
    std::filesystem::path absolute;
    if (!folder.empty()) {
        std::error_code ec;
        absolute = std::filesystem::absolute(folder, ec);
        if (ec) {
            absolute = folder;
        }
    }
    OverrideState& s = Override();
    std::lock_guard lock(s.mutex);
    // An empty path stays empty through normalization, and Resolve reads that as no override.
    s.folder = absolute.lexically_normal();
}

std::filesystem::path DataFolder::Path() {
    std::filesystem::path folder = Resolve();
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        Log::Error("files: cannot create data folder " + folder.string() + ": " + ec.message());
    }
    return folder;
}

void DataFolder::Reset() {
    SetOverride({});
}

}  // namespace tf
