/*
 * Start looks up the Player-tagged object, replacing any preset player, and gives its status
 * expGain; without a player or status nothing is granted.
 */
#include "player/GainEXPC.h"

#include "player/StatusC.h"

namespace tf {

void GainEXPC::Reflect(TypeBuilder<GainEXPC>& t) {
    TF_FIELD(t, expGain);
    TF_FIELD(t, player);
}
TF_REGISTER(GainEXPC)

void GainEXPC::Start() {
    player = GameObject::FindWithTag("Player");
    if (!player) {
        return;
    }
    if (auto* status = player->GetComponent<StatusC>()) {
        status->gainEXP(expGain);
    }
}

}  // namespace tf
