#include "game_flow/screens/CoinLabel.h"

#include <string>

#include "game_flow/GlobalAccess.h"

namespace tf {

void CoinLabel::Update() {
    if (label) {
        label->text = std::to_string(GlobalAccess::CurrentCoinAmount());
    }
}

void CoinLabel::Reflect(TypeBuilder<CoinLabel>& t) {
    TF_FIELD(t, label);
}

TF_REGISTER(CoinLabel)

}  // namespace tf
