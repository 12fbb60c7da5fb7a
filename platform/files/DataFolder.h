#pragma once

#include <filesystem>

namespace tf {

// The folder where the game keeps what must outlive a run: preferences,
// saves, the log. Chosen in this order:
//   1. the folder given to SetOverride (the host's --data-dir),
//   2. $XDG_DATA_HOME/tidefang, when XDG_DATA_HOME is set to an absolute path,
//   3. $HOME/.local/share/tidefang.
// The environment is read on every call, so tests can change it freely.
// Safe to call from any thread.
class DataFolder {
public:
    // An empty path removes the override. A relative path is made absolute
    // against the current directory now, so a later chdir doesn't move it.
    static void SetOverride(const std::filesystem::path& folder);

    // The folder, created with its parents if missing. When it can't be
    // created an error is logged and the path is returned anyway; whoever
    // writes there gets the failure.
    static std::filesystem::path Path();

    // Forgets the override.
    static void Reset();
};

}  // namespace tf
