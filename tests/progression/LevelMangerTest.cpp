/*
 * Loads a level-selection scene through the shared fixture and checks the manager's progress in
 * three places: its own arrays, the decoded progress file and the icons in the scene. Tests put
 * preferences and a stored record in place before EnterSelection(), because the manager is created
 * with the scene. The first Run() then sets off the start-up unlocking, so tests that need a
 * partly open record across a frame set GameEnd to 1 first. Expected records are built with the
 * small helpers at the top and compared whole.
 */
#include <gtest/gtest.h>

#include "ProgressFixture.h"

namespace tf {
namespace {

// rebuild is the flag that Reset leaves set in the file and that the next manager clears once it
// has written a fresh record.
LevelData Record(std::vector<int32_t> stars, std::vector<bool> levels, bool rebuild = false) {
    return LevelData(std::move(stars), 0, std::move(levels), rebuild);
}

// Levels count from 1 but the vector from 0: OpenUpTo(3, 10) sets indices 0 to 2, which are levels
// 1 to 3. open must not exceed total, as the writes are unchecked.
std::vector<bool> OpenUpTo(int open, int total) {
    std::vector<bool> v(total, false);
    for (int i = 0; i < open; ++i) {
        v[i] = true;
    }
    return v;
}

TEST_F(ProgressTest, FirstRunWritesAFreshRecordThenOpensEveryLevel) {
    LogCapture cap;
    EnterSelection();
    ASSERT_TRUE(LevelManger::ins);
    // Created: the fresh record is on disk before the manager first runs.
    EXPECT_EQ(Stored(), Record(std::vector<int32_t>(10, 0), OpenUpTo(1, 10)));
    EXPECT_EQ(Manager().currentLevel, 1);
    // Loading the scene alone unlocks nothing; that waits for the first frame.
    EXPECT_FALSE(cap.Contains("Unlocked = "));

    Run();
    // Level 1 starts open, so ten levels give nine messages, numbered 1 to 9. The count matches
    // part of a line, so a stray "Unlocked = 10" would also count for level 1 and fail there.
    for (int level = 1; level < 10; ++level) {
        EXPECT_EQ(cap.Count("Unlocked = " + std::to_string(level)), 1u) << level;
    }
    EXPECT_EQ(cap.Count("Unlocked = "), 9u);
    EXPECT_EQ(Manager().currentLevel, 10);
    EXPECT_EQ(Stored(), Record(std::vector<int32_t>(10, 0), OpenUpTo(10, 10)));
    // The marker sits on the last icon.
    EXPECT_TRUE(At("Canvas/Scroll/Row/10/Marker")->activeSelf());
    EXPECT_FALSE(At("Canvas/Scroll/Row/9/Marker")->activeSelf());
}

TEST_F(ProgressTest, GameEndKeepsTheStartUpUnlockingOff) {
    PlayerPrefs::SetInt(PrefKeys::GameEnd, 1);
    LogCapture cap;
    EnterSelection();
    Run();
    EXPECT_FALSE(cap.Contains("Unlocked = "));
    EXPECT_EQ(Manager().currentLevel, 1);
    EXPECT_EQ(Stored(), Record(std::vector<int32_t>(10, 0), OpenUpTo(1, 10)));
}

TEST_F(ProgressTest, UnlockingWithEveryLevelOpenWritesAndLogsNothing) {
    Store(Record({3, 2, 1}, {true, true, true}));
    EnterSelection({.totalLevels = 3});
    // The manager has already read the record, so a later save would bring the file back and show
    // up below.
    std::filesystem::remove(File());
    LogCapture cap;
    // GameEnd is unset, so this frame tries the start-up unlocking; the explicit call after it
    // covers the second way in.
    Run();
    Manager().Unlock_All_Levels();
    EXPECT_FALSE(std::filesystem::exists(File()));
    EXPECT_TRUE(cap.Lines().empty());
    EXPECT_EQ(Manager().Stars, (std::vector<int32_t>{3, 2, 1}));
}

// LevelCompleted records against "Complete"; Level only bounds it.
struct CompletionCase {
    // Ends up in the test's name, so it must be unique and hold just letters, digits or
    // underscores.
    const char* name;
    // Counts from 1: a value of 3 records at index 2.
    int complete;
    int level;
    int star;
    std::vector<int32_t> stars;  // afterwards
    std::vector<bool> levels;
};

class CompletionTest : public ProgressTest, public ::testing::WithParamInterface<CompletionCase> {};

// The save is checked before the frame runs, the scene change after it, because a scene request is
// carried out by the next frame and not by the call.
TEST_P(CompletionTest, RecordsAndRequestsTheActiveScene) {
    const CompletionCase& c = GetParam();
    PlayerPrefs::SetInt(PrefKeys::GameEnd, 1);
    Store(Record(std::vector<int32_t>(10, 0), OpenUpTo(3, 10)));
    EnterSelection();
    Run();
    PlayerPrefs::SetInt(PrefKeys::Complete, c.complete);
    SceneManager::LoadScene("MainMenu");  // the manager's request comes later and wins
    LogCapture cap;
    Manager().LevelCompleted(c.star, c.level);

    EXPECT_EQ(Manager().Stars, c.stars);
    EXPECT_EQ(Manager().Levels, c.levels);
    EXPECT_EQ(Stored(), Record(c.stars, c.levels)) << "saved before the scene request";
    Run();
    EXPECT_EQ(SceneManager::GetActiveScene().name, "LevelSelection");
    // The capture began after MainMenu was requested, so this line shows that the earlier request
    // was still carried out during the frame, before the manager's.
    EXPECT_TRUE(cap.Contains("scene: loaded MainMenu"));
}

// index counts from 0, so level 3 with two stars is StarsWith(2, 2).
std::vector<int32_t> StarsWith(int index, int star) {
    std::vector<int32_t> v(10, 0);
    v[index] = star;
    return v;
}

// Each case starts with levels 1 to 3 open. Completing level 3 opens level 4, while completing
// level 1 leaves the levels as they are because level 2 is open already. Complete at 10 of 10, or
// at 0, changes neither array.
INSTANTIATE_TEST_SUITE_P(
    LevelManger, CompletionTest,
    ::testing::Values(CompletionCase{"Level3With2Stars", 3, 3, 2, StarsWith(2, 2), OpenUpTo(4, 10)},
                      CompletionCase{"Level1With3Stars", 1, 1, 3, StarsWith(0, 3), OpenUpTo(3, 10)},
                      CompletionCase{"LastLevelRecordsNothing", 10, 10, 3,
                                     std::vector<int32_t>(10, 0), OpenUpTo(3, 10)},
                      CompletionCase{"NoLevelPickedRecordsNothing", 0, 4, 2,
                                     std::vector<int32_t>(10, 0), OpenUpTo(3, 10)}),
    [](const auto& info) { return std::string(info.param.name); });

// No level is put in the Complete preference here. With two levels open the current level is 2, so
// the stars land at index 1 and level 3 opens.
TEST_F(ProgressTest, CompletedRecordsTheCurrentLevel) {
    PlayerPrefs::SetInt(PrefKeys::GameEnd, 1);
    Store(Record(std::vector<int32_t>(5, 0), OpenUpTo(2, 5)));
    EnterSelection({.totalLevels = 5});
    Manager().Completed(3);
    EXPECT_EQ(Stored(), Record({0, 3, 0, 0, 0}, OpenUpTo(3, 5)));
}

TEST_F(ProgressTest, ResetIsRebuiltFreshByTheNextManager) {
    PlayerPrefs::SetInt(PrefKeys::GameEnd, 1);
    Store(Record({3, 2, 0, 0}, OpenUpTo(3, 4)));
    EnterSelection({.totalLevels = 4});
    Manager().Reset();
    EXPECT_EQ(Manager().currentLevel, 1);
    EXPECT_EQ(Stored(), Record({0, 0, 0, 0}, OpenUpTo(1, 4), true));

    // The next run's manager discards the stored arrays.
    DestroyImmediate(&Manager().gameObject());
    // Stars and open levels are stored together with the rebuild flag, so a manager that used the
    // arrays despite the flag would fail the checks below.
    Store(Record({3, 3, 3, 0}, OpenUpTo(4, 4), true));
    EnterSelection({.totalLevels = 4});
    EXPECT_EQ(Manager().Stars, (std::vector<int32_t>{0, 0, 0, 0}));
    EXPECT_EQ(Manager().Levels, OpenUpTo(1, 4));
    EXPECT_EQ(Stored(), Record({0, 0, 0, 0}, OpenUpTo(1, 4)));
}

TEST_F(ProgressTest, TheFirstManagerSurvivesAndLaterOnesGo) {
    EnterSelection({.totalLevels = 3});
    Run();
    Ref<LevelManger> first = LevelManger::ins;
    first->Stars = {2, 0, 0};
    first->Save();

    // Back to the selection: the new scene's manager lays out its icons
    // from the survivor's progress and removes itself.
    SceneManager::LoadScene("LevelSelection");
    Run();
    EXPECT_EQ(LevelManger::ins, first);
    // The count comes after one more frame, which gives the second manager time to go.
    Run();
    EXPECT_EQ(FindObjectsOfType<LevelManger>().size(), 1u);
    EXPECT_TRUE(At("Canvas/Scroll/Row/1/Star2") != nullptr);
    EXPECT_TRUE(At("Canvas/Scroll/Row/1/Star2")->activeSelf());
    EXPECT_FALSE(At("Canvas/Scroll/Row/1/Star3")->activeSelf());
}

// Two stored entries meet four levels: the missing stars become 0 and the missing levels locked,
// so the current level is 2, the last open one.
TEST_F(ProgressTest, AStoredRecordIsUsedAndShortArraysAreFilledUp) {
    PlayerPrefs::SetInt(PrefKeys::GameEnd, 1);
    Store(Record({3, 2}, {true, true}));
    EnterSelection({.totalLevels = 4});
    EXPECT_EQ(Manager().Stars, (std::vector<int32_t>{3, 2, 0, 0}));
    EXPECT_EQ(Manager().Levels, OpenUpTo(2, 4));
    EXPECT_EQ(Manager().currentLevel, 2);
    Run();
    EXPECT_FALSE(At("Canvas/Scroll/Row/4/Lock") == nullptr);
    EXPECT_TRUE(At("Canvas/Scroll/Row/4/Lock")->activeSelf());
}

TEST_F(ProgressTest, AnUnreadableFileIsKeptAsBadAndReplacedByAFreshRecord) {
    const std::string junk = "not a progress file";
    ASSERT_TRUE(WriteFileAtomic(File(), junk));
    EnterSelection({.totalLevels = 3});
    EXPECT_EQ(ReadFile(ProgressFile::BadPath(File())), junk);
    EXPECT_EQ(Stored(), Record({0, 0, 0}, OpenUpTo(1, 3)));
}

TEST_F(ProgressTest, SaveWithoutARecordLeavesTheFileAlone) {
    PlayerPrefs::SetInt(PrefKeys::GameEnd, 1);
    EnterSelection({.totalLevels = 3});
    // Differs from the fresh record the manager wrote on entering, so a save would be noticed.
    Store(Record({1, 1, 1}, {true, false, false}));
    Manager().data.reset();
    Manager().Save();
    EXPECT_EQ(Stored(), Record({1, 1, 1}, {true, false, false}));
}

}  // namespace
}  // namespace tf
