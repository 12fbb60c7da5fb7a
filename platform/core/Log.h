#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace tf {

enum class LogLevel { Info, Warning, Error };

// The game's log: every line goes to stderr and, once a file is opened, to
// tidefang.log in the data folder. Lines are written exactly as given; the
// engine's own diagnostics carry a subsystem prefix ("scene: ...").
// Safe to call from any thread.
class Log {
public:
    static void Info(std::string_view message) { Write(LogLevel::Info, message); }
    static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
    static void Error(std::string_view message) { Write(LogLevel::Error, message); }
    static void Write(LogLevel level, std::string_view message);

    // Appends to the given file from now on; replaces a file opened before.
    static bool OpenFile(const std::filesystem::path& file);
    static void CloseFile();
    // Turns the copy on stderr on or off (tests keep it on; benchmarks turn it off).
    static void SetStderr(bool enabled);
};

// Records every line logged while it is alive. Captures nest.
class LogCapture {
public:
    // Distinct: a line already held is not kept again, so a capture that
    // lives for a whole run (a bot script's) holds each different line once
    // however often the game repeats it; Count then counts distinct lines.
    enum class Keep { Every, Distinct };
    explicit LogCapture(Keep keep = Keep::Every);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> Lines() const;
    bool Contains(std::string_view text) const;
    size_t Count(std::string_view text) const;
    // The first line that, as the log file writes it (with its "error: " or
    // "warning: " mark), contains the text; empty when none does.
    std::optional<std::string> FirstWritten(std::string_view text) const;
    void Clear();

private:
    friend class Log;
    void Add(std::string_view mark, std::string_view line);
    std::vector<std::string> lines_;
    std::vector<std::string_view> marks_;  // "error: ", "warning: " or "" per line
    Keep keep_;
    std::unordered_set<std::string> held_;
};

}  // namespace tf
