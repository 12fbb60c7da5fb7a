/*
 * Checks that WriteFileAtomic either replaces a file's whole content or fails and leaves the old
 * state in place. Each test builds its own TempFolder, writes through WriteFileAtomic and then
 * looks at two things: the bytes or permissions of the target, and the names Entries finds in the
 * folder, where a leftover temporary would show as an extra name. Failures caused by the shape of
 * the path share one parameterized test; a size limit and a read-only folder cover those that need
 * process or permission state.
 */
#include "files/AtomicFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "files/FileSizeLimit.h"
#include "files/TempFolder.h"

namespace tf {
namespace {

namespace fs = std::filesystem;

// Collects bare names from one level only. The set removes any dependence on directory order, and
// names starting with a dot are included, so hidden temporaries count too.
std::set<std::string> Entries(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

void WritePlain(const fs::path& file, const std::string& bytes) {
    // The unnamed stream dies at the end of the statement, which flushes and closes the file
    // before the next step looks at it.
    std::ofstream(file, std::ios::binary) << bytes;
}

TEST(AtomicFileTest, EachWriteReplacesTheWholeContent) {
    TempFolder dir;
    const fs::path target = dir / "save.json";
    // Shrinking as well as growing: a replace must not leave a longer old tail.
    const std::string contents[] = {
        "first version, fairly long text", "",      std::string("bin\0ary\xff", 8),
        std::string(3 << 20, 'x'),         "short",
    };
    // The binary entry is built with an explicit length of 8, which carries it past its embedded
    // NUL. The 3 MiB entry is followed by 5 bytes, the largest shrink in the list.
    for (const std::string& bytes : contents) {
        std::string error;
        ASSERT_TRUE(WriteFileAtomic(target, bytes, &error)) << error;
        EXPECT_EQ(ReadFile(target), bytes);
        EXPECT_EQ(Entries(dir.Path()), std::set<std::string>{"save.json"});
    }
}

TEST(AtomicFileTest, ReplacingKeepsTheFilesPermissions) {
    TempFolder dir;
    const fs::path target = dir / "private.dat";
    WritePlain(target, "old");
    // Set explicitly because a newly created file usually gets wider permissions, so a replacement
    // that kept its creation mode would be noticed.
    fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write);

    ASSERT_TRUE(WriteFileAtomic(target, "new"));
    EXPECT_EQ(fs::status(target).permissions(), fs::perms::owner_read | fs::perms::owner_write);
}

// Each case sets up a folder where writing `target` must fail, and lists what
// the folder must still hold afterwards, untouched.
struct FailureCase {
    // Becomes the suffix of the test's name, so it may hold only letters, digits and underscores.
    const char* name;
    const char* target;  // relative to the folder
    void (*prepare)(const fs::path& dir);
    std::set<std::string> leftEntries;  // the folder afterwards
    // Relative to the folder as well; null skips the content check. A preparation that creates
    // this file must write "keep me" into it.
    const char* keptFile;               // a file whose content must survive
};

// The folder gets a file inside so that the test can tell a surviving folder from one that was
// emptied or recreated.
void TargetIsFolder(const fs::path& dir) {
    fs::create_directory(dir / "slot");
    WritePlain(dir / "slot" / "inside", "keep me");
}
void NothingToPrepare(const fs::path&) {}
void ParentIsFile(const fs::path& dir) {
    WritePlain(dir / "notafolder", "keep me");
}

class AtomicFileFailureTest : public ::testing::TestWithParam<FailureCase> {};

TEST_P(AtomicFileFailureTest, FailsCleanlyAndReportsWhy) {
    const FailureCase& c = GetParam();
    TempFolder dir;
    c.prepare(dir.Path());
    const fs::path target = dir / c.target;

    std::string error;
    EXPECT_FALSE(WriteFileAtomic(target, "new content", &error));
    EXPECT_NE(error.find(target.string()), std::string::npos) << error;
    // Searching backwards from position 0 can match only at the start, so 0 means the message
    // begins with the prefix.
    EXPECT_EQ(error.rfind("files: ", 0), 0u) << error;
    EXPECT_EQ(Entries(dir.Path()), c.leftEntries);
    if (c.keptFile) {
        EXPECT_EQ(ReadFile(dir / c.keptFile), "keep me");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AtomicFileFailureTest,
    ::testing::Values(
        FailureCase{"TargetIsAFolder", "slot", TargetIsFolder, {"slot"}, "slot/inside"},
        FailureCase{"FolderMissing", "absent/file", NothingToPrepare, {}, nullptr},
        FailureCase{
            "ParentIsAFile", "notafolder/file", ParentIsFile, {"notafolder"}, "notafolder"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AtomicFileTest, WriteFailingPartWayLeavesOldFileAndNoTemporary) {
    TempFolder dir;
    const fs::path target = dir / "progress.dat";
    WritePlain(target, "old progress");

    std::string error;
    bool written;
    {
        // The write asks for 1 MiB against a limit of 4096 bytes, so it fails after it has begun.
        // The inner scope lifts the limit before the checks, whose own output could otherwise hit
        // it.
        FileSizeLimit limit(4096);
        written = WriteFileAtomic(target, std::string(1 << 20, 'n'), &error);
    }
    EXPECT_FALSE(written);
    EXPECT_NE(error.find(target.string()), std::string::npos) << error;
    EXPECT_EQ(ReadFile(target), "old progress");
    EXPECT_EQ(Entries(dir.Path()), std::set<std::string>{"progress.dat"});
}

TEST(AtomicFileTest, UnwritableFolderLeavesOldFile) {
    if (geteuid() == 0) {
        GTEST_SKIP() << "root writes into read-only folders";
    }
    TempFolder dir;
    const fs::path folder = dir / "locked";
    fs::create_directory(folder);
    WritePlain(folder / "settings.ini", "old");
    // Read and execute still allow listing the folder and opening its files, but no name can be
    // added or replaced. The file itself stays writable, so a fallback that wrote in place would
    // succeed and fail this test.
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);

    EXPECT_FALSE(WriteFileAtomic(folder / "settings.ini", "new"));
    EXPECT_EQ(ReadFile(folder / "settings.ini"), "old");
    EXPECT_EQ(Entries(folder), std::set<std::string>{"settings.ini"});
}

// An empty file reads back as an empty string in the first test, which leaves nullopt to mean that
// reading failed.
TEST(AtomicFileTest, ReadFileFailsOnMissingFileAndFolder) {
    TempFolder dir;
    EXPECT_EQ(ReadFile(dir / "missing"), std::nullopt);
    EXPECT_EQ(ReadFile(dir.Path()), std::nullopt);
}

}  // namespace
}  // namespace tf
