#include "host/MemoryLog.h"

#include <cinttypes>
#include <cstdio>

#include <unistd.h>

#include "core/Engine.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TF_MEMORY_LOG_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define TF_MEMORY_LOG_ASAN 1
#endif

#if defined(TF_MEMORY_LOG_ASAN)
#include <sanitizer/allocator_interface.h>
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

}  // namespace

MemoryUse CurrentMemoryUse() {
    return {ResidentKiB(), HeapKiB()};
}

MemoryLog::MemoryLog(const std::filesystem::path& file, int64_t everyFrames)
    : out_(file, std::ios::trunc), everyFrames_(everyFrames < 1 ? 1 : everyFrames) {
    out_ << "# frame seconds resident_kib heap_kib objects\n";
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
    std::snprintf(line, sizeof line, "%" PRId64 " %.3f %" PRId64 " %" PRId64 " %zu\n", frames_,
                  seconds_, use.residentKiB, use.heapKiB, objects);
    out_ << line << std::flush;
    lastSampled_ = frames_;
}

}  // namespace tf
