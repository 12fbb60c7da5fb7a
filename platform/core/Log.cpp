/*
 * Sends each log line to stderr, to an optional size-limited file and to the live captures, all
 * under one mutex in a shared LogState. Write takes the lock and passes the line on; the helpers
 * ending in Locked, and LogCapture::Add, expect it to be held already. The captures' public
 * methods take the same lock, so they can be read while other threads log.
 */
#include "core/Log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <iostream>
#include <mutex>

namespace tf {
namespace {

// The log keeps its last few megabytes: past this size the file moves to
// "<name>.1" (replacing the one before) and a new file starts.
constexpr off_t kMaxLogBytes = 4 << 20;

// An fd of -1 means no file is open. size follows the file's length, so appending needs no fstat
// per line.
struct LogState {
    std::mutex mutex;
    int fd = -1;
    std::filesystem::path path;
    off_t size = 0;
    bool toStderr = true;
    std::vector<LogCapture*> captures;
};

LogState& State() {
    static LogState state;
    return state;
}

void CloseLocked(LogState& s) {
    if (s.fd >= 0) {
        ::close(s.fd);
        s.fd = -1;
    }
}

// Opens for appending without following a link, so a link planted in the data
// folder cannot lead the log's writes elsewhere.
bool OpenLocked(LogState& s) {
    s.fd = ::open(s.path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
    struct stat info {};
    // A device or a pipe is refused, since the size limit only makes sense for a regular file.
    if (s.fd >= 0 && (::fstat(s.fd, &info) != 0 || !S_ISREG(info.st_mode))) {
        CloseLocked(s);
    }
    s.size = s.fd >= 0 ? info.st_size : 0;
    return s.fd >= 0;
}

void RotateLocked(LogState& s) {
    // The descriptor would follow the renamed file, so it is closed first; opening the old path
    // again then starts a new file.
    CloseLocked(s);
    std::filesystem::path old = s.path;
    old += ".1";
    ::rename(s.path.c_str(), old.c_str());
    OpenLocked(s);
}

void AppendLocked(LogState& s, const std::string& line) {
    if (s.fd < 0) {
        return;
    }
    // Checked before writing, so that a line is not split between two files. With 4194300 bytes
    // present, a 10-byte line would reach 4194310, over the limit of 4194304, and rotates first.
    if (s.size + static_cast<off_t>(line.size()) > kMaxLogBytes) {
        RotateLocked(s);
        if (s.fd < 0) {
            return;
        }
    }
    const char* p = line.data();
    size_t left = line.size();
    while (left > 0) {
        ssize_t n = ::write(s.fd, p, left);
        // A signal may interrupt the write, and a write may take only part of the line; the loop
        // goes on from where it stopped. Other errors drop the remainder.
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return;
        }
        p += n;
        left -= static_cast<size_t>(n);
        s.size += n;
    }
}

}  // namespace

void Log::Write(LogLevel level, std::string_view text) {
    // A NUL from outside input (a content path, a script) would end the line
    // early for every reader of the log; it is written as "\0".
    std::string cleaned;
    if (text.find('\0') != std::string_view::npos) {
        for (char c : text) {
            cleaned += c == '\0' ? std::string("\\0") : std::string(1, c);
        }
        // cleaned is declared outside this block because text views it until the end of the call.
        text = cleaned;
    }
    const std::string_view message = text;
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    const char* prefix = level == LogLevel::Error     ? "error: "
                         : level == LogLevel::Warning ? "warning: "
                                                      : "";
    if (s.toStderr) {
        std::cerr << prefix << message << '\n';
    }
    if (s.fd >= 0) {
        std::string line = prefix;
        line.append(message);
        line += '\n';
        AppendLocked(s, line);
    }
    // Still under the lock, so captures receive lines in the same order as the file.
    for (LogCapture* c : s.captures) {
        c->Add(prefix, message);
    }
}

bool Log::OpenFile(const std::filesystem::path& file) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    CloseLocked(s);
    s.path = file;
    if (!OpenLocked(s)) {
        return false;
    }
    if (s.size > kMaxLogBytes) {
        RotateLocked(s);
    }
    return s.fd >= 0;
}

void Log::CloseFile() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    CloseLocked(s);
}

void Log::SetStderr(bool enabled) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.toStderr = enabled;
}

LogCapture::LogCapture(Keep keep) : keep_(keep) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.captures.push_back(this);
}

// Unregistering under the lock ensures that no Write is using this capture when its members are
// destroyed.
LogCapture::~LogCapture() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    std::erase(s.captures, this);
}

void LogCapture::Add(std::string_view mark, std::string_view line) {
    // The key includes the mark, so the same text logged once as a warning and once as an error is
    // kept twice.
    if (keep_ == Keep::Distinct && !held_.emplace(std::string(mark).append(line)).second) {
        return;
    }
    lines_.emplace_back(line);
    // Only the view is stored; Write passes string literals, which outlive the capture.
    marks_.push_back(mark);
}

std::vector<std::string> LogCapture::Lines() const {
    std::lock_guard lock(State().mutex);
    return lines_;
}

bool LogCapture::Contains(std::string_view text) const {
    // Locking is left to Count, because the mutex is not recursive.
    return Count(text) > 0;
}

size_t LogCapture::Count(std::string_view text) const {
    std::lock_guard lock(State().mutex);
    return static_cast<size_t>(
        std::count_if(lines_.begin(), lines_.end(),
                      [&](const std::string& l) { return l.find(text) != std::string::npos; }));
}

std::optional<std::string> LogCapture::FirstWritten(std::string_view text) const {
    std::lock_guard lock(State().mutex);
    std::string written;
    for (size_t i = 0; i < lines_.size(); ++i) {
        // Mark and line are joined before the search, so that "error: scene" can match across the
        // two.
        written.assign(marks_[i]).append(lines_[i]);
        if (written.find(text) != std::string::npos) {
            return written;
        }
    }
    return std::nullopt;
}

void LogCapture::Clear() {
    std::lock_guard lock(State().mutex);
    lines_.clear();
    marks_.clear();
    // Without this, a Distinct capture would go on ignoring lines it had held before the clear.
    held_.clear();
}

}  // namespace tf
