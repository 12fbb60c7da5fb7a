#pragma once

#include <string>

#include "core/Core.h"
#include "physics/Collider.h"
#include "physics/Rigidbody.h"
#include "player/StatusTypes.h"

namespace tf {

class MissionHub;
class StatusC;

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
    Ref<MissionHub> Quest;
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
    // The hit rules: what touching other does to it, to the score and to
    // this object.
    void OnTriggerEnter(Collider& other) override;

    // Takes other's collider out of the world for 1.5 s, so that a mine
    // hits the same body once per contact.
    Coroutine Col_Enabler(Ref<Collider> other);

private:
    // The impact of a shark attack on a vehicle, building or prop; true when
    // other was one of those.
    bool HitObject(Collider& other);
    void HitStaticObject(Collider& other);
    void HitCreature(Collider& other);
    void HitPlayerSide(Collider& other);
    // Lands this attack on a status (physical or magic) and keeps the damage
    // it took in popDamage.
    void Strike(StatusC& status);
    void Drain();
    // Adds a force and a torque along the shooter's forward direction.
    void Push(Rigidbody& body, float force);
    void DamageStructure(Collider& other);
    void AttachBurn(GameObject& target);
    void ShakeCamera();
    void PlayImpact(const std::string& key);
    // A copy of the popup template; colour only when given (else the
    // template's own).
    void ShowPopup(Vector3 at, Quaternion rotation, const std::string& text,
                   const Color* color = nullptr);
    Vector3 FlinchDirection(const GameObject& target) const;
};

}  // namespace tf
