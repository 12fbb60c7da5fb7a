#include "host/MemoryLog.h"

#include <cctype>
#include <cinttypes>
#include <cstdio>
#include <string>

#include <unistd.h>

#include "core/Engine.h"
#include "scene/SceneManager.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TF_MEMORY_LOG_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define TF_MEMORY_LOG_ASAN 1
#endif

#if defined(TF_MEMORY_LOG_ASAN)
// The sanitizer runtime's count of live heap bytes (sanitizer/allocator_interface.h,
// which not every compiler installs).
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#elif defined(__GLIBC__)
#include <malloc.h>
#endif

namespace tf {
namespace {

// The second field of /proc/self/statm: resident pages.
int64_t ResidentKiB() {
    std::ifstream statm("/proc/self/statm");
    int64_t sizePages = 0;
    int64_t residentPages = 0;
    if (!(statm >> sizePages >> residentPages)) {
        return -1;
    }
    const long pageBytes = sysconf(_SC_PAGESIZE);
    return pageBytes > 0 ? residentPages * pageBytes / 1024 : -1;
}

// Live heap: what the program holds, without what the allocator keeps
// cached or cannot give back (fragmentation), so growth here is growth of
// the program's own data.
int64_t HeapKiB() {
#if defined(TF_MEMORY_LOG_ASAN)
    return static_cast<int64_t>(__sanitizer_get_current_allocated_bytes() / 1024);
#elif defined(__GLIBC__)
    struct mallinfo2 info = mallinfo2();
    return static_cast<int64_t>((info.uordblks + info.hblkhd) / 1024);
#else
    return -1;
#endif
}

// The active scene's name as one word ("-" when none is loaded).
std::string SceneWord() {
    std::string name = SceneManager::GetActiveScene().name;
    for (char& c : name) {
        if (std::isspace(static_cast<unsigned char>(c))) {
            c = '_';
        }
    }
    return name.empty() ? "-" : name;
}

}  // namespace

MemoryUse CurrentMemoryUse() {
    return {ResidentKiB(), HeapKiB()};
}

MemoryLog::MemoryLog(const std::filesystem::path& file, int64_t everyFrames)
    : out_(file, std::ios::trunc), everyFrames_(everyFrames < 1 ? 1 : everyFrames) {
    out_ << "# frame seconds resident_kib heap_kib objects scene\n";
    Sample();
}

void MemoryLog::AfterFrame(double dt) {
    ++frames_;
    seconds_ += dt;
    if (frames_ % everyFrames_ == 0) {
        Sample();
    }
}

void MemoryLog::Finish() {
    if (lastSampled_ != frames_) {
        Sample();
    }
}

void MemoryLog::Sample() {
    MemoryUse use = CurrentMemoryUse();
    const size_t objects = Engine::Current().ObjectCount();
    char line[128];
    std::snprintf(line, sizeof line, "%" PRId64 " %.3f %" PRId64 " %" PRId64 " %zu ", frames_,
                  seconds_, use.residentKiB, use.heapKiB, objects);
    out_ << line << SceneWord() << '\n' << std::flush;
    lastSampled_ = frames_;
}

}  // namespace tf
