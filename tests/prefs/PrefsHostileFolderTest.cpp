// Data folders set up to hurt: the preference store's name taken by a folder,
// a FIFO or links leading out of the folder, a ".bad" folder in the way.
// Each time the obstacle moves aside once, with one line saying so, and the
// preferences written afterwards are saved on disk, never outside the folder.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string>

#include "PrefsTestSupport.h"
#include "core/Log.h"
#include "files/AtomicFile.h"
#include "support/DamagedDatabase.h"

namespace tf {
namespace {

namespace fs = std::filesystem;

struct HostileCase {
    const char* name;
    std::function<void(const fs::path& dir, const fs::path& outside)> setUp;
};

class PrefsHostileFolderTest : public PrefsTest, public ::testing::WithParamInterface<HostileCase> {
protected:
    TempFolder outside_{"tidefang-outside"};
};

TEST_P(PrefsHostileFolderTest, ObstacleMovesAsideAndPreferencesAreSaved) {
    GetParam().setUp(dir_.Path(), outside_.Path());
    const auto outsideBefore = std::distance(fs::directory_iterator(outside_.Path()), {});

    LogCapture log;
    PlayerPrefs::Open(File());
    EXPECT_EQ(log.Count("prefs: database " + File().string() + " is not a plain file"), 1u);
    EXPECT_EQ(log.Lines().size(), 1u) << log.Lines()[0];
    EXPECT_TRUE(PlayerPrefs::IsPersistent());
    PlayerPrefs::SetInt("coins", 7);
    PlayerPrefs::Close();

    log.Clear();
    PlayerPrefs::Open(File());
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 7);
    EXPECT_TRUE(log.Lines().empty());
    PlayerPrefs::Close();
    EXPECT_EQ(std::distance(fs::directory_iterator(outside_.Path()), {}), outsideBefore)
        << "nothing was written outside the data folder";
    EXPECT_FALSE(fs::exists(outside_ / "target.db"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PrefsHostileFolderTest,
    ::testing::Values(HostileCase{"StoreIsAFolder",
                                  [](const fs::path& dir, const fs::path&) {
                                      fs::create_directories(dir / "prefs.db" / "inside");
                                  }},
                      HostileCase{"StoreIsAFifo",
                                  [](const fs::path& dir, const fs::path&) {
                                      ASSERT_EQ(::mkfifo((dir / "prefs.db").c_str(), 0600), 0);
                                  }},
                      HostileCase{"StoreAndBadAreFolders",
                                  [](const fs::path& dir, const fs::path&) {
                                      fs::create_directories(dir / "prefs.db");
                                      fs::create_directories(dir / "prefs.db.bad");
                                  }},
                      HostileCase{"StoreLinksOut",
                                  [](const fs::path& dir, const fs::path& outside) {
                                      fs::create_symlink(outside / "target.db", dir / "prefs.db");
                                  }},
                      HostileCase{"LogLinksOut",
                                  [](const fs::path& dir, const fs::path& outside) {
                                      fs::create_symlink(outside / "target.db",
                                                         dir / "prefs.db-wal");
                                  }},
                      HostileCase{"SharedMemoryLinksOut",
                                  [](const fs::path& dir, const fs::path& outside) {
                                      fs::create_symlink(outside / "target.db",
                                                         dir / "prefs.db-shm");
                                  }}),
    [](const auto& info) { return std::string(info.param.name); });

// Saved preferences stay readable in a data folder the game may not write
// to (WAL mode wants to make its -shm there).
TEST_F(PrefsTest, ReadOnlyDataFolderStillReadsSavedPreferences) {
    if (::geteuid() == 0) {
        GTEST_SKIP() << "permissions do not bind the superuser";
    }
    PlayerPrefs::Open(File());
    PlayerPrefs::SetInt("coins", 42);
    PlayerPrefs::Close();
    fs::permissions(dir_.Path(), fs::perms::owner_read | fs::perms::owner_exec);

    LogCapture log;
    PlayerPrefs::Open(File());
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 42);
    EXPECT_EQ(log.Count("prefs: read 1 saved preferences"), 1u);
    PlayerPrefs::Close();
    fs::permissions(dir_.Path(), fs::perms::owner_all);
}

}  // namespace
}  // namespace tf
