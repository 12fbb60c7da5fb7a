#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "PrefsTestSupport.h"
#include "core/Log.h"
#include "files/AtomicFile.h"
#include "files/FileSizeLimit.h"
#include "prefs/PlayerPrefs.h"
#include "support/DamagedDatabase.h"

namespace tf {
namespace {

namespace fs = std::filesystem;

// A real store whose pages after the header page have been overwritten: the
// file still opens, and only checking its pages shows the damage.
void TrashedPages(const fs::path& file) {
    PlayerPrefs::Open(file);
    for (int i = 0; i < 200; ++i) {
        PlayerPrefs::SetString("key" + std::to_string(i), std::string(100, 'v'));
    }
    PlayerPrefs::Close();
    TrashPagesAfterTheFirst(file);
}

// A healthy SQLite file whose "prefs" is some other table.
void ForeignPrefsTable(const fs::path& file) {
    Sql(file, "CREATE TABLE prefs(name TEXT, data BLOB); INSERT INTO prefs VALUES('a', 'b');");
}

class PrefsCorruptionTest : public PrefsTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(PrefsCorruptionTest, DamagedFileIsMovedAsideAndAFreshStoreStarts) {
    const fs::path file = File();
    const fs::path bad = File("prefs.db.bad");
    GetParam().damage(file);
    const std::string damaged = *ReadFile(file);

    LogCapture log;
    PlayerPrefs::Open(file);
    ASSERT_EQ(log.Lines().size(), 1u);
    const std::string line = log.Lines()[0];
    EXPECT_EQ(line.rfind("prefs: ", 0), 0u) << line;
    EXPECT_NE(line.find(file.string() + " "), std::string::npos) << line;
    EXPECT_NE(line.find(bad.string()), std::string::npos) << line;

    // Compared as a whole but not printed: the files are kilobytes of binary.
    EXPECT_TRUE(ReadFile(bad) == damaged) << "the .bad file differs from the damaged one";
    EXPECT_TRUE(PlayerPrefs::IsPersistent());
    EXPECT_FALSE(PlayerPrefs::HasKey("key0"));
    PlayerPrefs::SetInt("fresh", 5);
    PlayerPrefs::Close();

    log.Clear();
    PlayerPrefs::Open(file);
    EXPECT_EQ(PlayerPrefs::GetInt("fresh"), 5);
    EXPECT_TRUE(log.Lines().empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, PrefsCorruptionTest,
                         ::testing::Values(DamageCase{"NotADatabase", NotADatabase},
                                           DamageCase{"TrashedPages", TrashedPages},
                                           DamageCase{"ForeignPrefsTable", ForeignPrefsTable}),
                         DamageCaseName);

// The log companions move with the file, and what an earlier move left
// behind is replaced, so the .bad set always belongs together.
TEST_F(PrefsTest, MovingAsideReplacesTheOlderBadSet) {
    WriteBytes(File(), RandomBytes(8192));
    WriteBytes(File("prefs.db-wal"), "wal of the damaged file");
    WriteBytes(File("prefs.db.bad"), "older bad file");
    WriteBytes(File("prefs.db.bad-shm"), "older bad shm");

    PlayerPrefs::Open(File());
    EXPECT_TRUE(ReadFile(File("prefs.db.bad")) == RandomBytes(8192));
    EXPECT_EQ(ReadFile(File("prefs.db.bad-wal")), "wal of the damaged file");
    // SQLite may have made a -shm of its own, which then moved along; the
    // older one must be gone either way.
    EXPECT_NE(ReadFile(File("prefs.db.bad-shm")), "older bad shm");

    // The fresh store must not have picked up the old log either.
    PlayerPrefs::SetInt("k", 1);
    PlayerPrefs::Close();
    PlayerPrefs::Open(File());
    EXPECT_EQ(PlayerPrefs::GetInt("k"), 1);
}

// Where no database can live, the game keeps working from memory.
struct UnusableCase {
    const char* name;
    const char* file;          // relative to the scratch folder
    const char* blockingPath;  // made a file (or folder, below) before opening
    bool blockWithFolder;
};

class PrefsUnusableTest : public PrefsTest, public ::testing::WithParamInterface<UnusableCase> {};

TEST_P(PrefsUnusableTest, FallsBackToMemoryWithOneError) {
    const UnusableCase& c = GetParam();
    const fs::path blocker = dir_ / c.blockingPath;
    if (c.blockWithFolder) {
        fs::create_directories(blocker);
    } else {
        WriteBytes(blocker, "in the way");
    }

    LogCapture log;
    PlayerPrefs::Open(dir_ / c.file);
    EXPECT_EQ(log.Count("prefs: cannot open database " + (dir_ / c.file).string()), 1u);
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_FALSE(PlayerPrefs::IsPersistent());

    PlayerPrefs::SetInt("coins", 7);
    PlayerPrefs::SetString("name", "Finn");
    PlayerPrefs::DeleteKey("name");
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 7);
    EXPECT_FALSE(PlayerPrefs::HasKey("name"));
    EXPECT_EQ(log.Lines().size(), 1u);
    // Nothing was moved aside: the obstacle is not a damaged database.
    EXPECT_EQ(c.blockWithFolder, fs::is_directory(blocker));
    EXPECT_FALSE(fs::exists(dir_ / (std::string(c.file) + ".bad")));
}

INSTANTIATE_TEST_SUITE_P(Cases, PrefsUnusableTest,
                         ::testing::Values(UnusableCase{"FolderIsAFile", "blocker/prefs.db",
                                                        "blocker", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A disk that fills up mid-session: the game keeps the values it set, the
// log says so once rather than on every write, and saving resumes when
// space comes back.
TEST_F(PrefsTest, FailedWritesStayInMemoryAndAreLoggedOnce) {
    PlayerPrefs::Open(File());
    PlayerPrefs::SetInt("before", 1);

    LogCapture log;
    {
        FileSizeLimit full(64 * 1024);
        PlayerPrefs::SetString("replay", std::string(1 << 20, 'r'));
        PlayerPrefs::SetString("replay2", std::string(1 << 20, 's'));
    }
    EXPECT_EQ(log.Count("prefs: cannot save 'replay' in " + File().string()), 1u);
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(PlayerPrefs::GetString("replay2").size(), 1u << 20);

    PlayerPrefs::SetInt("after", 2);
    PlayerPrefs::Close();
    PlayerPrefs::Open(File());
    EXPECT_EQ(PlayerPrefs::GetInt("before"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("after"), 2);
    EXPECT_FALSE(PlayerPrefs::HasKey("replay"));
}

}  // namespace
}  // namespace tf
