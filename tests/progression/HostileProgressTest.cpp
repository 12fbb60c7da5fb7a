// The level manager against wild counts and a progress file it may not read.
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <unistd.h>

#include "ProgressFixture.h"

namespace tf {
namespace {

// Counts the progress file's replacements (each save renames a temporary
// over it) while it lives.
class SaveCounter {
public:
    explicit SaveCounter(const std::filesystem::path& folder)
        : fd_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
        ::inotify_add_watch(fd_, folder.c_str(), IN_MOVED_TO);
    }
    ~SaveCounter() { ::close(fd_); }
    int Saves(const std::string& name) {
        alignas(inotify_event) char buffer[4096];
        ssize_t n;
        while ((n = ::read(fd_, buffer, sizeof buffer)) > 0) {
            for (char* p = buffer; p < buffer + n;) {
                auto* e = reinterpret_cast<inotify_event*>(p);
                if (e->len > 0 && name == e->name) {
                    ++saves_;
                }
                p += sizeof(inotify_event) + e->len;
            }
        }
        return saves_;
    }

private:
    int fd_;
    int saves_ = 0;
};

TEST_F(ProgressTest, OneStartOpeningEveryLevelSavesOnce) {
    EnterSelection({.totalLevels = 50});
    SaveCounter counter(data_.Path());
    Run();
    EXPECT_EQ(Manager().currentLevel, 50);
    EXPECT_EQ(counter.Saves("Progress.dat"), 1);
}

TEST_F(ProgressTest, LevelCountsOutsideTheBoundsAreClampedWithOneError) {
    struct Case {
        int total;
        int used;
    };
    for (Case c : {Case{2000000000, LevelManger::kMaxLevels}, Case{-5, 0}}) {
        Engine fresh;
        LogCapture log;
        PlayerPrefs::SetInt(PrefKeys::GameEnd, 1);
        EnterSelection({.totalLevels = c.total, .zigzag = false});
        EXPECT_EQ(log.Count("LevelManger: TotalLevels " + std::to_string(c.total) +
                            " is outside 0..1000"),
                  1u);
        EXPECT_EQ(Manager().TotalLevels, c.used);
        EXPECT_EQ(Manager().Levels.size(), static_cast<size_t>(c.used));
        std::filesystem::remove(File());
    }
}

// A file closed to the game (permissions) is not damaged: it stays where it
// is, untouched, and the session says once that it cannot keep progress.
TEST_F(ProgressTest, AFileTheGameMayNotReadIsKeptAsItIs) {
    if (::geteuid() == 0) {
        GTEST_SKIP() << "permissions do not bind the superuser";
    }
    Store(LevelData({3, 2, 0}, 7, {true, true, false}, false));
    const auto saved = ReadFile(File());
    std::filesystem::permissions(File(), std::filesystem::perms::none);
    LogCapture log;
    EnterSelection({.totalLevels = 3});
    Run();
    EXPECT_EQ(log.Count("progress: cannot read " + File().string()), 1u);
    std::filesystem::permissions(File(), std::filesystem::perms::owner_read);
    EXPECT_EQ(ReadFile(File()), saved);
    EXPECT_FALSE(std::filesystem::exists(ProgressFile::BadPath(File())));
}

}  // namespace
}  // namespace tf
