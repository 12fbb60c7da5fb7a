#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>

namespace tf {

// How much memory the process holds right now.
struct MemoryUse {
    int64_t residentKiB = -1;  // resident set size; -1 where the system does not say
    int64_t heapKiB = -1;      // handed out by the allocator and not yet freed; -1: unknown
};
MemoryUse CurrentMemoryUse();

// Writes the process's memory use, the number of live objects of the
// running engine and the active scene into a text file every N frames, one
// sample a line, so that a long run can be judged by how much game it has
// played rather than by the wall clock, and samples of the same scene can be
// compared:
//
//   # frame seconds resident_kib heap_kib objects scene
//   0 0.000 41236 18204 2210 Bay
//   600 10.000 43880 19112 2214 Bay
//
// "seconds" is the frame time summed over the frames played so far. The
// first sample is taken before the first frame, one more when the run ends;
// each line is flushed as it is written, so a killed run keeps its samples.
class MemoryLog {
public:
    // Opens (empties) the file and takes the first sample; ok() says whether
    // the file could be written.
    MemoryLog(const std::filesystem::path& file, int64_t everyFrames);
    bool ok() const { return static_cast<bool>(out_); }

    // After each frame of `dt` seconds: a sample when the frame count reaches a
    // multiple of N.
    void AfterFrame(double dt);
    // The last sample, unless the last frame already wrote one.
    void Finish();

    int64_t frames() const { return frames_; }

private:
    void Sample();

    std::ofstream out_;
    int64_t everyFrames_;
    int64_t frames_ = 0;
    int64_t lastSampled_ = -1;
    double seconds_ = 0;
};

}  // namespace tf
