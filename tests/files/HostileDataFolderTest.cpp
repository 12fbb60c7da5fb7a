// A data folder that a crash, a kill or a hostile hand left behind: stale
// save temporaries, a log grown huge, links planted where the log goes.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "core/Log.h"
#include "files/AtomicFile.h"
#include "files/TempFolder.h"

namespace tf {
namespace {

namespace fs = std::filesystem;

// A pid no process has: beyond the kernel's largest.
constexpr const char* kDeadPid = "2147483646";

TEST(HostileDataFolder, SavesSweepTemporariesOfKilledProcessesOnly) {
    TempFolder dir("hostile-data");
    const fs::path target = dir / "LevelProgress.dat";
    const std::string mine = ".LevelProgress.dat." + std::to_string(::getpid()) + ".77.tmp";
    const std::string parent = ".LevelProgress.dat." + std::to_string(::getppid()) + ".3.tmp";
    for (const std::string& name :
         {std::string(".LevelProgress.dat.") + kDeadPid + ".0.tmp",
          std::string(".LevelProgress.dat.") + kDeadPid + ".12.tmp", mine, parent,
          std::string(".Other.dat.") + kDeadPid + ".0.tmp", std::string("notes.tmp")}) {
        std::ofstream(dir / name) << "half a save";
    }
    ASSERT_TRUE(WriteFileAtomic(target, "record"));
    EXPECT_EQ(*ReadFile(target), "record");
    EXPECT_FALSE(fs::exists(dir / (std::string(".LevelProgress.dat.") + kDeadPid + ".0.tmp")));
    EXPECT_FALSE(fs::exists(dir / (std::string(".LevelProgress.dat.") + kDeadPid + ".12.tmp")));
    // Running processes (this one, its parent) may be saving right now;
    // other files' temporaries and other names are not this save's business.
    EXPECT_TRUE(fs::exists(dir / mine));
    EXPECT_TRUE(fs::exists(dir / parent));
    EXPECT_TRUE(fs::exists(dir / (std::string(".Other.dat.") + kDeadPid + ".0.tmp")));
    EXPECT_TRUE(fs::exists(dir / "notes.tmp"));
}

class LogFileTest : public ::testing::Test {
protected:
    ~LogFileTest() override { Log::CloseFile(); }
    static std::string Read(const fs::path& file) { return ReadFile(file).value_or("<none>"); }
    TempFolder dir{"hostile-log"};
};

TEST_F(LogFileTest, AHugeLogIsRotatedAndTheNewOneStartsSmall) {
    const fs::path log = dir / "tidefang.log";
    std::ofstream(log) << std::string(5 << 20, 'x');
    ASSERT_TRUE(Log::OpenFile(log));
    Log::Info("log: after the rotation");
    EXPECT_EQ(Read(log), "log: after the rotation\n");
    EXPECT_EQ(fs::file_size(dir / "tidefang.log.1"), 5u << 20);

    // Writing on past the limit rotates again, replacing the older copy.
    const std::string line(1000, 'y');
    for (int i = 0; i < 5000; ++i) {
        Log::Info(line);
    }
    EXPECT_LT(fs::file_size(log), 4u << 20);
    EXPECT_LE(fs::file_size(dir / "tidefang.log.1"), 4u << 20);
}

TEST_F(LogFileTest, ALinkInPlaceOfTheLogIsNotFollowed) {
    TempFolder outside("hostile-log-outside");
    const fs::path victim = outside / "victim.txt";
    std::ofstream(victim) << "keep";
    fs::create_symlink(victim, dir / "tidefang.log");
    EXPECT_FALSE(Log::OpenFile(dir / "tidefang.log"));
    Log::Info("log: nowhere to go");
    EXPECT_EQ(Read(victim), "keep");
}

TEST_F(LogFileTest, ANulInALineIsWrittenVisibly) {
    const fs::path log = dir / "tidefang.log";
    ASSERT_TRUE(Log::OpenFile(log));
    LogCapture capture;
    Log::Error(std::string("content: cannot read scenes/A\0B.json", 36));
    EXPECT_EQ(Read(log), "error: content: cannot read scenes/A\\0B.json\n");
    EXPECT_TRUE(capture.Contains("A\\0B.json"));
}

}  // namespace
}  // namespace tf
