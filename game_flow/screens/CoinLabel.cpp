/*
 * Polls the coin balance each frame and rewrites the label when it differs from shown_, whose
 * INT_MIN start makes the first balance count as a change.
 */
#include "game_flow/screens/CoinLabel.h"

#include <string>

#include "game_flow/GlobalAccess.h"

namespace tf {

void CoinLabel::Update() {
    const int coins = GlobalAccess::CurrentCoinAmount();
    if (label && coins != shown_) {
        label->text = std::to_string(coins);
        shown_ = coins;
    }
}

void CoinLabel::Reflect(TypeBuilder<CoinLabel>& t) {
    TF_FIELD(t, label);
}

TF_REGISTER(CoinLabel)

}  // namespace tf
