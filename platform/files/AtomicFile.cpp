#include "files/AtomicFile.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <set>

namespace tf {
namespace {

// Owns a POSIX file descriptor.
class UniqueFd {
public:
    explicit UniqueFd(int fd = -1) : fd_(fd) {}
    ~UniqueFd() { Close(); }
    UniqueFd(const UniqueFd&) = delete;
    UniqueFd& operator=(const UniqueFd&) = delete;

    int Get() const { return fd_; }
    bool Valid() const { return fd_ >= 0; }
    // Closes now and reports whether the close succeeded; a failed close can
    // be the first sign that written data didn't reach the disk.
    bool Close() {
        if (fd_ < 0) {
            return true;
        }
        int rc = ::close(fd_);
        fd_ = -1;
        return rc == 0;
    }

private:
    int fd_;
};

bool Fail(std::string* error, const std::string& what, const std::filesystem::path& file, int err) {
    if (error) {
        *error = "files: cannot " + what + " " + file.string() + ": " + std::strerror(err);
    }
    return false;
}

bool WriteAll(int fd, std::string_view bytes) {
    const char* p = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

// Creates a temporary beside `target`, named after it so a leftover from a
// crash is easy to recognise. O_EXCL plus a per-process counter makes the name
// unique; a stale file from an earlier process with the same pid only makes
// us try the next number. Mode 0666 lets the umask decide, as for any new file.
UniqueFd CreateTemporary(const std::filesystem::path& target, std::filesystem::path& temp) {
    static std::atomic<unsigned> counter{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name = "." + target.filename().string() + "." + std::to_string(::getpid()) +
                           "." + std::to_string(counter++) + ".tmp";
        temp = target.parent_path() / name;
        int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) {
            return UniqueFd(fd);
        }
    }
    errno = EEXIST;
    return UniqueFd();
}

// Flushes a folder's entries (the rename) to disk. Some filesystems can't
// sync a directory and say EINVAL; there is nothing more to do on those.
int SyncFolder(const std::filesystem::path& folder) {
    UniqueFd fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!fd.Valid()) {
        return errno;
    }
    if (::fsync(fd.Get()) != 0 && errno != EINVAL) {
        return errno;
    }
    return 0;
}

// Removes temporaries of `target` left by processes that were killed while
// saving (".<name>.<pid>.<n>.tmp" whose pid no longer runs). Done once per
// target and process, before its first write.
void SweepLeftovers(const std::filesystem::path& folder, const std::string& name) {
    static std::mutex mutex;
    static std::set<std::string> swept;
    std::lock_guard lock(mutex);
    if (!swept.insert((folder / name).string()).second) {
        return;
    }
    const std::string prefix = "." + name + ".";
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end;
         it.increment(ec)) {
        const std::string entry = it->path().filename().string();
        if (!entry.starts_with(prefix) || !entry.ends_with(".tmp")) {
            continue;
        }
        const std::string rest = entry.substr(prefix.size());
        char* stop = nullptr;
        const long pid = std::strtol(rest.c_str(), &stop, 10);
        if (pid <= 0 || *stop != '.' || pid == ::getpid()) {
            continue;
        }
        if (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH) {
            ::unlink(it->path().c_str());
        }
    }
}

}  // namespace

bool WriteFileAtomic(const std::filesystem::path& target, std::string_view bytes,
                     std::string* error) {
    if (target.filename().empty()) {
        return Fail(error, "write", target, EISDIR);
    }
    // A bare file name means the current folder; "" as a parent would not open.
    const std::filesystem::path folder =
        target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");

    SweepLeftovers(folder, target.filename().string());
    std::filesystem::path temp;
    UniqueFd fd = CreateTemporary(folder / target.filename(), temp);
    if (!fd.Valid()) {
        return Fail(error, "create a temporary file for", target, errno);
    }

    // Anything that goes wrong from here on must not leave the temporary behind.
    auto abandon = [&](const std::string& what) {
        int err = errno;
        fd.Close();
        ::unlink(temp.c_str());
        return Fail(error, what, target, err);
    };

    // Keep the permissions of the file being replaced, so rewriting a file
    // the player made read-only for others doesn't widen access.
    struct stat old {};
    if (::stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode)) {
        ::fchmod(fd.Get(), old.st_mode & 07777);
    }

    if (!WriteAll(fd.Get(), bytes)) {
        return abandon("write");
    }
    if (::fsync(fd.Get()) != 0) {
        return abandon("flush");
    }
    if (!fd.Close()) {
        return abandon("close");
    }
    if (::rename(temp.c_str(), target.c_str()) != 0) {
        return abandon("replace");
    }
    if (int err = SyncFolder(folder); err != 0) {
        // The new content is in place but the rename may not survive a power
        // loss; the caller asked for durability, so report it.
        return Fail(error, "flush the folder of", target, err);
    }
    return true;
}

std::optional<std::string> ReadFile(const std::filesystem::path& file) {
    UniqueFd fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
    if (!fd.Valid()) {
        return std::nullopt;
    }
    std::string content;
    struct stat info {};
    if (::fstat(fd.Get(), &info) == 0 && info.st_size > 0) {
        content.reserve(static_cast<size_t>(info.st_size));
    }
    char buffer[65536];
    for (;;) {
        ssize_t n = ::read(fd.Get(), buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return std::nullopt;
        }
        if (n == 0) {
            break;
        }
        content.append(buffer, static_cast<size_t>(n));
    }
    return content;
}

}  // namespace tf
