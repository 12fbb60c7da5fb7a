/*
 * Checks that GlobalAccess is a thin layer over PlayerPrefs: its setters write straight to the
 * store and its getters read from there. The fixture opens a new database in a scratch folder for
 * each test, so the first reads show the defaults.
 */
#include <gtest/gtest.h>

#include "files/TempFolder.h"
#include "game_flow/GlobalAccess.h"
#include "game_flow/PrefKeys.h"
#include "prefs/PlayerPrefs.h"

using namespace tf;

namespace {

class GlobalAccessTest : public ::testing::Test {
protected:
    TempFolder folder_{"wallet-test"};
    void SetUp() override { PlayerPrefs::Open(folder_ / "prefs.db"); }
    void TearDown() override { PlayerPrefs::Close(); }
};

TEST_F(GlobalAccessTest, FreshInstallHas500CoinsAndShark0) {
    EXPECT_EQ(GlobalAccess::CurrentCoinAmount(), 500);
    EXPECT_EQ(GlobalAccess::CurrentPlayer(), 0);
}

TEST_F(GlobalAccessTest, SettersStoreExactlyTheValueUnderTheirKeys) {
    for (int value : {0, 1, 1499, -250, 500, 1'000'000}) {
        SCOPED_TRACE(value);
        GlobalAccess::SetCurrentCoinAmount(value);
        EXPECT_EQ(GlobalAccess::CurrentCoinAmount(), value);
        // The fallback 12345 is not among the tested values, so a missing key cannot pass for a
        // stored one.
        EXPECT_EQ(PlayerPrefs::GetInt("COINS", 12345), value);

        GlobalAccess::SetCurrentPlayer(value);
        EXPECT_EQ(GlobalAccess::CurrentPlayer(), value);
        EXPECT_EQ(PlayerPrefs::GetInt("PLAYER", 12345), value);
    }
}

TEST_F(GlobalAccessTest, EveryReadGoesToTheStore) {
    // Callers add to the balance by writing the store directly too (and a
    // restart reads it back): the accessor must not keep a copy.
    EXPECT_EQ(GlobalAccess::CurrentCoinAmount(), 500);
    PlayerPrefs::SetInt("COINS", 740);
    EXPECT_EQ(GlobalAccess::CurrentCoinAmount(), 740);

    // Reopening the same file imitates a restart: 740 must come from the database.
    PlayerPrefs::Close();
    PlayerPrefs::Open(folder_ / "prefs.db");
    EXPECT_EQ(GlobalAccess::CurrentCoinAmount(), 740);
}

TEST_F(GlobalAccessTest, MenuCharacterPickNeverChangesTheSharkPlayed) {
    // 2 differs from the default 0, so a shared key would show at once; the second half checks the
    // other direction with 3.
    PlayerPrefs::SetInt(PrefKeys::MenuCharacter, 2);
    EXPECT_EQ(GlobalAccess::CurrentPlayer(), 0);

    GlobalAccess::SetCurrentPlayer(3);
    EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::MenuCharacter), 2);
}

}  // namespace
