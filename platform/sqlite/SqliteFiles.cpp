/*
 * Names and moves the three files of a SQLite store, the database and its -wal and -shm
 * companions, as one set. MoveAside gets its target from FreeBadName, which, like NotAPlainStore,
 * judges all three names through InTheWay.
 */
#include "sqlite/SqliteFiles.h"

#include <system_error>

namespace tf {

std::filesystem::path WithSuffix(const std::filesystem::path& file, std::string_view suffix) {
    std::filesystem::path result = file;
    result += suffix;
    return result;
}

namespace {
// Something at `path` that is not a plain file of ours (a folder, a FIFO, a link).
bool InTheWay(const std::filesystem::path& path) {
    // symlink_status looks at a link itself, not its target, so even a dangling link counts as in
    // the way, while a missing path does not.
    std::error_code ec;
    const auto st = std::filesystem::symlink_status(path, ec);
    return std::filesystem::exists(st) && !std::filesystem::is_regular_file(st);
}
}  // namespace

std::filesystem::path FreeBadName(const std::filesystem::path& bad) {
    std::filesystem::path name = bad;
    for (int n = 1; n < 100; ++n) {
        if (!InTheWay(name) && !InTheWay(WithSuffix(name, "-wal")) &&
            !InTheWay(WithSuffix(name, "-shm"))) {
            return name;
        }
        name = WithSuffix(bad, "." + std::to_string(n));
    }
    return name;
}

bool NotAPlainStore(const std::filesystem::path& file) {
    return InTheWay(file) || InTheWay(WithSuffix(file, "-wal")) ||
           InTheWay(WithSuffix(file, "-shm"));
}

bool MoveAside(const std::filesystem::path& file, const std::filesystem::path& wanted,
               std::string& error) {
    namespace fs = std::filesystem;
    // A folder or the like already named ".bad" is left alone; the next free
    // name takes what is moved aside.
    const fs::path bad = FreeBadName(wanted);
    // The empty suffix is the database itself, so a companion that fails to move leaves the
    // database under its own name.
    for (std::string_view suffix : {"-wal", "-shm", ""}) {
        const fs::path from = WithSuffix(file, suffix);
        const fs::path to = WithSuffix(bad, suffix);
        std::error_code ignored;
        std::error_code ec;
        if (fs::exists(fs::symlink_status(from, ignored))) {
            fs::rename(from, to, ec);
        } else {
            // Removing a name that doesn't exist sets no error, so a missing stale copy passes.
            fs::remove(to, ec);
        }
        if (ec) {
            error = "cannot move " + from.string() + " to " + to.string() + ": " + ec.message();
            return false;
        }
    }
    return true;
}

std::string OneLine(std::string_view text) {
    constexpr size_t kLimit = 240;
    std::string line;
    for (char c : text) {
        if (line.size() >= kLimit) {
            line += "...";
            break;
        }
        if (c == '\n' || c == '\r') {
            // A run of line breaks gives one separator and leading ones give none: "a\r\nb"
            // becomes "a; b", as \n finds the space that \r left.
            if (!line.empty() && line.back() != ' ') {
                line += "; ";
            }
        } else {
            line += c;
        }
    }
    return line;
}

}  // namespace tf
