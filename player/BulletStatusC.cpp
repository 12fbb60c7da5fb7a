#include "player/BulletStatusC.h"

#include <cstdint>

#include "missions/QuestManager.h"

namespace tf {

void BulletStatusC::Reflect(TypeBuilder<BulletStatusC>& t) {
    t.Field("damage", &BulletStatusC::damage);
    t.Field("damageMax", &BulletStatusC::damageMax);
    t.Field("playerAttack", &BulletStatusC::playerAttack);
    t.Field("totalDamage", &BulletStatusC::totalDamage);
    t.Field("variance", &BulletStatusC::variance);
    t.Field("shooterTag", &BulletStatusC::shooterTag);
    t.Field("shooter", &BulletStatusC::shooter);
    t.Field("AttackType", &BulletStatusC::AttackType);
    t.Field("element", &BulletStatusC::element);
    t.Field("Quest", &BulletStatusC::Quest);
    t.Field("drainHp", &BulletStatusC::drainHp);
    t.Field("Popup", &BulletStatusC::Popup);
    t.Field("hitEffect", &BulletStatusC::hitEffect);
    t.Field("BurnEffect", &BulletStatusC::BurnEffect);
    t.Field("CastEffect", &BulletStatusC::CastEffect);
    t.Field("flinch", &BulletStatusC::flinch);
    t.Field("penetrate", &BulletStatusC::penetrate);
    t.Field("popDamage", &BulletStatusC::popDamage);
}
TF_REGISTER(BulletStatusC)

void BulletStatusC::Setting(int str, int mag, const std::string& tag, GameObject* owner) {
    playerAttack = AttackType == AtkType::Physic ? str : mag;
    shooterTag = tag;
    shooter = owner;
    const int r = Random::Range(damage, damageMax);
    const int v = Random::Range(100 - variance, 100 + variance);
    totalDamage = static_cast<int>(static_cast<int64_t>(v) * (playerAttack + r) / 100);
}

void BulletStatusC::Start() {
    // The spread only matters for later rolls; the first one is already made.
    if (variance > 99) {
        variance = 100;
    } else if (variance < 2) {
        variance = 1;
    }
    QuestManager* quest = FindObjectOfType<QuestManager>();
    Quest = quest ? Ref<QuestManager>(quest) : QuestManager::ins;
    if (CastEffect) {
        Instantiate(*CastEffect, transform().position(), CastEffect->transform().rotation());
    }
}

}  // namespace tf
