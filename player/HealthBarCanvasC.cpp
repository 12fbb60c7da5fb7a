#include "player/HealthBarCanvasC.h"

#include <string>

#include "player/StatusC.h"

namespace tf {

void HealthBarCanvasC::Reflect(TypeBuilder<HealthBarCanvasC>& t) {
    t.Field("hpBar", &HealthBarCanvasC::hpBar);
    t.Field("mpBar", &HealthBarCanvasC::mpBar);
    t.Field("expBar", &HealthBarCanvasC::expBar);
    t.Field("hpText", &HealthBarCanvasC::hpText);
    t.Field("mpText", &HealthBarCanvasC::mpText);
    t.Field("expText", &HealthBarCanvasC::expText);
    t.Field("LevelNo", &HealthBarCanvasC::LevelNo);
    t.Field("player", &HealthBarCanvasC::player);
    t.Field("stat", &HealthBarCanvasC::stat);
    t.Field("maxHp", &HealthBarCanvasC::maxHp);
    t.Field("hp", &HealthBarCanvasC::hp);
    t.Field("maxMp", &HealthBarCanvasC::maxMp);
    t.Field("Level", &HealthBarCanvasC::Level);
    t.Field("mp", &HealthBarCanvasC::mp);
    t.Field("count", &HealthBarCanvasC::count);
    t.Op("UpdateExp", &HealthBarCanvasC::UpdateExp);
}
TF_REGISTER(HealthBarCanvasC)

void HealthBarCanvasC::UpdateExp() {
    // The display may refresh before its own first run has found the status.
    if (!stat) {
        const GameObject& owner = player ? *player : gameObject();
        stat = owner.GetComponent<StatusC>();
    }
    count += 1;
    if (!stat) {
        return;
    }
    if (LevelNo) {
        LevelNo->text = std::to_string(stat->level);
    }
    if (expBar) {
        expBar->SetFillAmount(stat->maxExp != 0
                                  ? static_cast<float>(stat->exp) / static_cast<float>(stat->maxExp)
                                  : 0.f);
    }
    if (expText) {
        expText->text = std::to_string(stat->exp) + "/" + std::to_string(stat->maxExp);
    }
}

}  // namespace tf
