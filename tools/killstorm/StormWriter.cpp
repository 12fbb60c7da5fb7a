// The writer the kill storm kills: keeps writing a preference, the funds
// store's coins and the progress file through the game's own stores, and
// prints "ack <n> coins <c>" once write <n> of all three has returned. With --check it
// opens nothing for writing and prints what the progress file holds.
//
//   tidefang_storm DATA_DIR [--in-place]   writes until killed
//   tidefang_storm DATA_DIR --check        "progress <n>", or "progress bad"
//
// --in-place (for the storm's own test) writes the progress file over itself
// in two halves instead of replacing it, which a kill can tear.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <iostream>
#include <string>
#include <string_view>

#include "core/Log.h"
#include "files/AtomicFile.h"
#include "kits/FundsStore.h"
#include "prefs/PlayerPrefs.h"
#include "progression/ProgressFile.h"

namespace {

using tf::LevelData;

// A record whose every field carries n, so a mix of two records shows.
LevelData RecordOf(int n) {
    return LevelData(std::vector<int32_t>(64, n), n, std::vector<bool>(64, n % 2 == 0), false);
}

bool Whole(const LevelData& d, int& n) {
    n = d.highScore;
    for (int32_t s : d.Stars) {
        if (s != n) {
            return false;
        }
    }
    for (bool b : d.Levels) {
        if (b != (n % 2 == 0)) {
            return false;
        }
    }
    return d.Stars.size() == 64 && d.Levels.size() == 64;
}

// Writes the file over itself: the first half, then `between` (the other
// stores' writes, so a kill often lands inside), then the rest.
bool WriteInPlace(const std::filesystem::path& file, const std::string& bytes,
                  const std::function<void()>& between) {
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        return false;
    }
    const size_t half = bytes.size() / 2;
    bool ok = ::write(fd, bytes.data(), half) == static_cast<ssize_t>(half);
    between();
    ok = ok &&
         ::write(fd, bytes.data() + half, bytes.size() - half) ==
             static_cast<ssize_t>(bytes.size() - half) &&
         ::fsync(fd) == 0;
    return ::close(fd) == 0 && ok;
}

int Check(const std::filesystem::path& progress) {
    auto bytes = tf::ReadFile(progress);
    if (!bytes) {
        std::cout << "progress none" << std::endl;
        return 0;
    }
    auto record = tf::ProgressFile::Decode(*bytes);
    int n = -1;
    if (!record || !Whole(*record, n)) {
        std::cout << "progress bad" << std::endl;
        return 0;
    }
    std::cout << "progress " << n << std::endl;
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: tidefang_storm DATA_DIR [--in-place|--check]\n";
        return 2;
    }
    const std::filesystem::path data = argv[1];
    const std::string_view mode = argc > 2 ? argv[2] : "";
    const std::filesystem::path progress = data / "LevelProgress.dat";
    if (mode == "--check") {
        return Check(progress);
    }
    tf::Log::SetStderr(false);
    tf::PlayerPrefs::Open(data / "prefs.db");
    tf::FundsStore funds(data / "funds.db", {{"coins", 0}});
    const bool inPlace = mode == "--in-place";
    int n = tf::PlayerPrefs::GetInt("storm", 0);
    for (;;) {
        ++n;
        auto others = [&] {
            tf::PlayerPrefs::SetInt("storm", n);
            funds.Increase("coins", 1);
        };
        const std::string bytes = tf::ProgressFile::Encode(RecordOf(n));
        bool saved = true;
        if (inPlace) {
            saved = WriteInPlace(progress, bytes, others);
        } else {
            others();
            saved = tf::WriteFileAtomic(progress, bytes);
        }
        if (!saved || !tf::PlayerPrefs::IsPersistent() || !funds.Persistent()) {
            std::cerr << "storm: a store could not be written\n";
            return 1;
        }
        std::cout << "ack " << n << " coins " << funds.Balance("coins") << '\n' << std::flush;
    }
}
