#pragma once

#include <string_view>

#include "game_flow/PrefKeys.h"

namespace tf {

// The coin wallet and the chosen shark over the preference store. Every read
// goes to the store and every write stores exactly the value given: spenders
// check the balance themselves.
class GlobalAccess {
public:
    static constexpr std::string_view currentplayer = PrefKeys::CurrentPlayer;
    static constexpr std::string_view currentCoinAmount = PrefKeys::Coins;

    // Coin balance, 500 on a fresh install.
    static int CurrentCoinAmount();
    static void SetCurrentCoinAmount(int value);

    // Index of the shark the player plays, 0 on a fresh install.
    static int CurrentPlayer();
    static void SetCurrentPlayer(int value);
};

}  // namespace tf
