/*
 * Reads and writes the coin balance and the chosen shark straight through PlayerPrefs and holds no
 * copy, so a read sees the value stored last.
 */
#include "game_flow/GlobalAccess.h"

#include "prefs/PlayerPrefs.h"

namespace tf {

int GlobalAccess::CurrentCoinAmount() {
    return PlayerPrefs::GetInt(currentCoinAmount, PrefDefaults::Coins);
}

void GlobalAccess::SetCurrentCoinAmount(int value) {
    PlayerPrefs::SetInt(currentCoinAmount, value);
}

int GlobalAccess::CurrentPlayer() {
    return PlayerPrefs::GetInt(currentplayer, 0);
}

void GlobalAccess::SetCurrentPlayer(int value) {
    PlayerPrefs::SetInt(currentplayer, value);
}

}  // namespace tf
