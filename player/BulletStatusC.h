#pragma once

#include <string>

#include "core/Core.h"
#include "player/StatusTypes.h"

namespace tf {

class QuestManager;

// The damage carrier on every attack object (hit volume or projectile).
// Its spawner calls Setting right away to roll the value the object deals.
class BulletStatusC : public Behaviour {
public:
    TF_COMPONENT(BulletStatusC, Behaviour)

    int damage = 10;  // the random part of the hit: damage .. damageMax - 1
    int damageMax = 20;
    int playerAttack = 5;  // the shooter's attack value
    int totalDamage = 0;   // the rolled hit value
    int variance = 15;     // percent spread
    std::string shooterTag = "Player";
    Ref<GameObject> shooter;
    AtkType AttackType = AtkType::Physic;
    Elementala element = Elementala::Normal;
    Ref<QuestManager> Quest;
    int drainHp = 0;  // percent of the damage dealt that heals the shooter

    // Used when the object hits something.
    Ref<Transform> Popup;
    Ref<GameObject> hitEffect;
    Ref<GameObject> BurnEffect;
    Ref<GameObject> CastEffect;  // spawned when the object first runs
    bool flinch = false;
    bool penetrate = false;
    std::string popDamage;

    // Arms the object with its shooter's strength (physical) or magic and
    // rolls totalDamage.
    void Setting(int str, int mag, const std::string& tag, GameObject* owner);

    void Start() override;
};

}  // namespace tf
