#include "player/GainEXPC.h"

#include "player/StatusC.h"

namespace tf {

void GainEXPC::Reflect(TypeBuilder<GainEXPC>& t) {
    t.Field("expGain", &GainEXPC::expGain);
    t.Field("player", &GainEXPC::player);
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
