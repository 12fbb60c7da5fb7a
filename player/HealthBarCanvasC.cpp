#include "player/HealthBarCanvasC.h"

#include <cmath>
#include <string>

#include "game_flow/MissionHub.h"
#include "game_flow/PrefKeys.h"
#include "player/StatusC.h"
#include "prefs/PlayerPrefs.h"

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

namespace {

GameObject* ParentOf(const Component* c) {
    Transform* parent = c ? c->transform().parent() : nullptr;
    return parent ? &parent->gameObject() : nullptr;
}

std::string Joined(int a, int b) {
    return std::to_string(a) + "/" + std::to_string(b);
}

}  // namespace

void HealthBarCanvasC::Start() {
    Bind();
}

// Finds the player and its status, brings back the stored level and
// experience in free mode, and fills hit points and mana up.
bool HealthBarCanvasC::Bind() {
    if (!player) {
        player = GameObject::FindWithTag("Player");
    }
    // Before the mission starts the shark is not tagged yet: the active
    // shark of the mission is the player then.
    if (!player && MissionHub::ins) {
        player = MissionHub::ins->ActivePlayer();
    }
    stat = player ? player->GetComponent<StatusC>() : nullptr;
    if (!stat) {
        return false;
    }
    bound_ = true;
    const bool freeMode = MissionHub::ins && MissionHub::ins->FreeModeActive();
    Show(ParentOf(LevelNo.Get()), freeMode);
    Show(ParentOf(expBar.Get()), freeMode);
    if (freeMode) {
        stat->maxHealth = PlayerPrefs::GetInt(PrefKeys::HP, PrefDefaults::HP);
        stat->maxMana = PlayerPrefs::GetInt(PrefKeys::MP, PrefDefaults::MP);
        stat->exp = PlayerPrefs::GetInt(PrefKeys::Exp, 0);
        stat->maxExp = PlayerPrefs::GetInt(PrefKeys::MaxExp, PrefDefaults::MaxExp);
        stat->level = PlayerPrefs::GetInt(PrefKeys::Level, PrefDefaults::Level);
        UpdateExp();
    }
    stat->health = stat->maxHealth;
    stat->mana = static_cast<float>(stat->maxMana);
    return true;
}

void HealthBarCanvasC::Update() {
    // The display lives as long as the player it shows; until it has found
    // one, it keeps looking.
    if (!bound_) {
        if (!Bind()) {
            return;
        }
    }
    if (!player) {
        Destroy(&gameObject());
        return;
    }
    if (!stat) {
        return;
    }
    maxHp = stat->maxHealth;
    hp = static_cast<float>(stat->health);
    maxMp = stat->maxMana;
    mp = stat->mana;
    Level = stat->level;

    if (hpBar && maxHp > 0) {
        hpBar->SetFillAmount(Mathf::MoveTowards(hpBar->fillAmount(), hp / static_cast<float>(maxHp),
                                                Time::unscaledDeltaTime));
    }
    if (mpBar && maxMp > 0 && mpBar->fillAmount() <= 1) {
        mpBar->SetFillAmount(mp / static_cast<float>(maxMp));
    }
    if (hpText) {
        hpText->text = Joined(static_cast<int>(hp), maxHp);
    }
    if (mpText) {
        mpText->text = Joined(static_cast<int>(std::floor(mp)), maxMp);
    }
}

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
        expText->text = Joined(stat->exp, stat->maxExp);
    }
}

}  // namespace tf
