/*
 * Lists the fields of a wardrobe character for the engine's reflection and registers it as a
 * record type.
 */
#include "progression/PlayerIAP.h"

namespace tf {

void PlayerIAP::Reflect(TypeBuilder<PlayerIAP>& t) {
    TF_FIELD(t, Player);
    TF_FIELD(t, PlayerBody);
    TF_FIELD(t, HairTextures);
    TF_FIELD(t, P_BodyTexture);
    TF_FIELD(t, texturePrices);
    TF_FIELD(t, Hats);
    TF_FIELD(t, Glasses);
}

TF_REGISTER_RECORD(PlayerIAP)

}  // namespace tf
