#include "player/HealthBarCanvasC.h"

#include <string>

#include "player/StatusC.h"

namespace tf {

void HealthBarCanvasC::Reflect(TypeBuilder<HealthBarCanvasC>& t) {
    TF_FIELD(t, hpBar);
    TF_FIELD(t, mpBar);
    TF_FIELD(t, expBar);
    TF_FIELD(t, hpText);
    TF_FIELD(t, mpText);
    TF_FIELD(t, expText);
    TF_FIELD(t, LevelNo);
    TF_FIELD(t, player);
    TF_FIELD(t, stat);
    TF_FIELD(t, maxHp);
    TF_FIELD(t, hp);
    TF_FIELD(t, maxMp);
    TF_FIELD(t, Level);
    TF_FIELD(t, mp);
    TF_FIELD(t, count);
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
