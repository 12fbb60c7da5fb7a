#include "sqlite/SqliteFiles.h"

#include <system_error>

namespace tf {

std::filesystem::path WithSuffix(const std::filesystem::path& file, std::string_view suffix) {
    std::filesystem::path result = file;
    result += suffix;
    return result;
}

bool MoveAside(const std::filesystem::path& file, const std::filesystem::path& bad,
               std::string& error) {
    namespace fs = std::filesystem;
    for (std::string_view suffix : {"-wal", "-shm", ""}) {
        const fs::path from = WithSuffix(file, suffix);
        const fs::path to = WithSuffix(bad, suffix);
        std::error_code ignored;
        std::error_code ec;
        if (fs::exists(fs::symlink_status(from, ignored))) {
            fs::rename(from, to, ec);
        } else {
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
