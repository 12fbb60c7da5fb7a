/*
 * Checks the progress file from its bytes up to its behaviour on disk. Encode is compared with a
 * stream assembled by hand, and records must come back equal through both Decode and Read. Input
 * that is not a valid record must be moved to BadPath with its bytes intact, and names that point
 * outside the data folder must give an empty path. The last two tests save through the manager,
 * once under a file size limit and then in a child process that is killed, and expect the file to
 * hold a whole record each time.
 */
#include "progression/ProgressFile.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>
#include <string>

#include "../files/FileSizeLimit.h"
#include "../nrbf/NrbfStreams.h"
#include "ProgressFixture.h"
#include "files/AtomicFile.h"
#include "files/TempFolder.h"

namespace tf {
namespace {

using nrbf::test::Stream;

// The expected stream in the first test spells out these same values, so the two have to change
// together.
const LevelData kThreeLevels({3, 2, 0}, 0, {true, true, false}, false);

// The object is id 1 and its library id 2, which the class record names last. The arrays are not
// written in place: Ref(3) and Ref(4) stand for them among the members, and their records follow
// under the same ids.
TEST(ProgressFile, ThreeLevelsAreOneLevelDataObjectInRecordOrder) {
    // Assembled record by record from the published layouts, apart from the encoder.
    const std::string expected = Stream()
                                     .Header(1)
                                     .Library(2, ProgressFile::kLibraryName)
                                     .Class(1, "LevelData", nrbf::test::LevelDataTypes(), 2)
                                     .Ref(3)
                                     .I32(0)
                                     .Ref(4)
                                     .U8(0)
                                     .Int32Array(3, {3, 2, 0})
                                     .BoolArray(4, {1, 1, 0})
                                     .End()
                                     .str();
    EXPECT_EQ(ProgressFile::Encode(kThreeLevels), expected);

    // Write must put exactly the encoded bytes on disk, with nothing added.
    TempFolder dir("progress-file");
    ASSERT_TRUE(ProgressFile::Write(dir / "P.dat", kThreeLevels));
    EXPECT_EQ(ReadFile(dir / "P.dat"), expected);
}

TEST(ProgressFile, RoundTrips) {
    TempFolder dir("progress-file");
    // Covers empty arrays, a negative star, a large second field and 200 levels. All go to the
    // same path, so each Write after the first also has to replace an existing file.
    for (const LevelData& d :
         {kThreeLevels, LevelData({}, 0, {}, true),
          LevelData({-1, 7, 0, 3}, 12345, {1, 0, 1, 0}, true),
          LevelData(std::vector<int32_t>(200, 3), 0, std::vector<bool>(200, true), false)}) {
        EXPECT_EQ(ProgressFile::Decode(ProgressFile::Encode(d)), d);
        ASSERT_TRUE(ProgressFile::Write(dir / "P.dat", d));
        EXPECT_EQ(ProgressFile::Read(dir / "P.dat"), d);
        // A record that reads well must not be moved aside.
        EXPECT_FALSE(std::filesystem::exists(ProgressFile::BadPath(dir / "P.dat")));
    }
}

TEST(ProgressFile, WhatIsNotALevelDataIsMovedAside) {
    const std::string good = ProgressFile::Encode(kThreeLevels);
    std::string random(300, '\0');
    // The fixed seed gives the same 300 bytes on each run, so a failure can be repeated.
    std::mt19937 rng(7);
    for (char& c : random) {
        c = static_cast<char>(rng());
    }
    // A complete stream with the right member types, to be refused for its class name.
    const std::string otherClass = Stream()
                                       .Header(1)
                                       .Library(2)
                                       .Class(1, "ShopData", nrbf::test::LevelDataTypes(), 2)
                                       .Ref(3)
                                       .I32(0)
                                       .Ref(4)
                                       .U8(0)
                                       .Int32Array(3, {1})
                                       .BoolArray(4, {1})
                                       .End()
                                       .str();
    // highScore is declared as a bool and written as one byte, where a LevelData holds a four-byte
    // integer.
    const std::string wrongMemberType =
        Stream()
            .Header(1)
            .Library(2)
            .Class(1, "LevelData",
                   {nrbf::test::Int32ArrayMember("Stars"), nrbf::test::BoolMember("highScore"),
                    nrbf::test::BoolArrayMember("Levels"),
                    nrbf::test::BoolMember("IsGameStartedFirstTime")},
                   2)
            .Ref(3)
            .U8(0)
            .Ref(4)
            .U8(0)
            .Int32Array(3, {1})
            .BoolArray(4, {1})
            .End()
            .str();
    struct Case {
        const char* name;
        std::string bytes;
    };
    // The truncated case loses just the last byte, which belongs to the closing record, and the
    // trailing case adds one byte after it; both must fail although the members themselves are
    // complete.
    const Case cases[] = {{"empty", ""},
                          {"truncated", good.substr(0, good.size() - 1)},
                          {"half", good.substr(0, good.size() / 2)},
                          {"trailing bytes", good + "x"},
                          {"text", "{\"Stars\": [3, 2, 0]}"},
                          {"random", random},
                          {"another class", otherClass},
                          {"a member of another type", wrongMemberType}};
    TempFolder dir("progress-file");
    const auto file = dir / "P.dat";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Read moves the file away, so each case writes it again. The bad copy of the case before
        // is replaced as well.
        ASSERT_TRUE(WriteFileAtomic(file, c.bytes));
        EXPECT_EQ(ProgressFile::Read(file), std::nullopt);
        EXPECT_FALSE(std::filesystem::exists(file));
        EXPECT_EQ(ReadFile(ProgressFile::BadPath(file)), c.bytes);
    }
    EXPECT_EQ(ProgressFile::Read(file), std::nullopt) << "a missing file is just absent";
    EXPECT_FALSE(std::filesystem::exists(file)) << "reading never creates the file";
}

TEST(ProgressFile, NamesThatLeaveTheDataFolderAreRefused) {
    TempFolder dir("progress-file");
    DataFolder::SetOverride(dir.Path());
    EXPECT_EQ(ProgressFile::PathFor("Progress"), dir / "Progress.dat");
    // The backslash is refused too, though POSIX would take it as an ordinary character in a file
    // name.
    for (const char* name : {"", ".", "..", "../Progress", "a/b", "a\\b"}) {
        EXPECT_TRUE(ProgressFile::PathFor(name).empty()) << name;
    }
    // The refused name gives an empty path, which Write has to answer with false.
    EXPECT_FALSE(ProgressFile::Write(ProgressFile::PathFor("../x"), kThreeLevels));
    // The override outlives this test's objects, so without the reset it would go on pointing at
    // this folder.
    DataFolder::Reset();
}

TEST_F(ProgressTest, AFailedSaveIsSilentAndKeepsTheOldFile) {
    PlayerPrefs::SetInt(PrefKeys::GameEnd, 1);
    EnterSelection({.totalLevels = 3});
    const auto before = ReadFile(File());
    ASSERT_TRUE(before);
    // Differs from the zero stars on disk, so a save that got through would change the file.
    Manager().Stars = std::vector<int32_t>(3, 3);
    LogCapture cap;
    {
        // The class and library names alone make a record longer than 16 bytes, so the save cannot
        // complete.
        FileSizeLimit full(16);  // as a full disk would
        Manager().Save();
    }
    EXPECT_EQ(ReadFile(File()), before);
    EXPECT_TRUE(cap.Lines().empty());
}

// A child saves two records in turn as fast as it can until it is killed;
// whatever moment the kill lands on, the file holds one of them whole.
TEST_F(ProgressTest, AKillDuringSaveLeavesTheOldOrTheNewRecord) {
    PlayerPrefs::SetInt(PrefKeys::GameEnd, 1);
    EnterSelection({.totalLevels = 300});
    // The two records differ in each star and each level, so a mixture of them equals neither.
    const LevelData a(std::vector<int32_t>(300, 1), 0, std::vector<bool>(300, true), false);
    const LevelData b(std::vector<int32_t>(300, 2), 0, std::vector<bool>(300, false), false);
    std::mt19937 rng(11);
    for (int round = 0; round < 20; ++round) {
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        // The child works on its own copy of the manager; what the parent can see of its saves is
        // the file.
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        // This branch never returns, so the child cannot run on into the parent's checks or the
        // remaining tests.
        if (child == 0) {
            close(ready[0]);
            LevelManger& m = Manager();
            for (long i = 0;; ++i) {
                const LevelData& d = i % 2 ? b : a;
                m.Stars = d.Stars;
                m.Levels = d.Levels;
                m.Save();
                // By i == 1 both records have been saved once, so the file no longer holds the
                // fresh record from EnterSelection().
                if (i == 1) {
                    const char go = 1;
                    (void)!write(ready[1], &go, 1);
                }
            }
        }
        // With the parent's write end closed, a child that dies early makes read return 0 instead
        // of blocking for good.
        close(ready[1]);
        char go = 0;
        const bool saving = read(ready[0], &go, 1) == 1;
        close(ready[0]);
        if (saving) {
            // Waits 0 to 4999 microseconds, so the kill lands at a different point of a save from
            // round to round.
            usleep(static_cast<useconds_t>(rng() % 5000));
        }
        // The child is killed and reaped before the assertions, so a failing round leaves no
        // process behind.
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(saving);
        ASSERT_TRUE(WIFSIGNALED(status));

        auto stored = Stored();
        ASSERT_TRUE(stored) << "round " << round;
        EXPECT_TRUE(*stored == a || *stored == b) << "round " << round;
    }
}

}  // namespace
}  // namespace tf
