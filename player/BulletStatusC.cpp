/*
 * Holds one attack's damage and applies it to what its trigger touches. Setting comes before a
 * strike: it stores the shooter and its side and rolls totalDamage. OnTriggerEnter then sorts the
 * touched object by shooterTag: a player's attack goes through HitObject for vehicles, buildings
 * and props and through HitCreature for enemies, while enemy attacks and mines go to
 * HitPlayerSide. Creatures and the player's side take totalDamage through Strike, whose result
 * text in popDamage feeds the popup and Drain; structures take a fresh roll instead.
 */
#include "player/BulletStatusC.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdint>

#include "game_flow/MissionHub.h"
#include "game_flow/MySoundManager.h"
#include "kits/CameraShake.h"
#include "kits/MeshFracture.h"
#include "physics/CharacterController.h"
#include "physics/Physics.h"
#include "player/AIfriendC.h"
#include "player/AttackTriggerC.h"
#include "player/DamagePopupC.h"
#include "player/HitTargets.h"
#include "player/ShowEnemyHealthC.h"
#include "player/StatusC.h"

namespace tf {

void BulletStatusC::Reflect(TypeBuilder<BulletStatusC>& t) {
    TF_FIELD(t, damage);
    TF_FIELD(t, damageMax);
    TF_FIELD(t, playerAttack);
    TF_FIELD(t, totalDamage);
    TF_FIELD(t, variance);
    TF_FIELD(t, shooterTag);
    TF_FIELD(t, shooter);
    TF_FIELD(t, AttackType);
    TF_FIELD(t, element);
    TF_FIELD(t, Quest);
    TF_FIELD(t, drainHp);
    TF_FIELD(t, Popup);
    TF_FIELD(t, hitEffect);
    TF_FIELD(t, BurnEffect);
    TF_FIELD(t, CastEffect);
    TF_FIELD(t, flinch);
    TF_FIELD(t, penetrate);
    TF_FIELD(t, popDamage);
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
    if (!Quest) {
        Quest = MissionHub::ins;
    }
    if (CastEffect) {
        Instantiate(*CastEffect, transform().position(), CastEffect->transform().rotation());
    }
}

// ---------------------------------------------------------------------------
// Hit rules

namespace {

constexpr float kPushVehiclePhysic = 500;
constexpr float kPushVehicleMagic = 750;
constexpr float kPushProp = 1200;
constexpr float kDrainPopupRise = 0.75f;
const Color kDamageRed{1, 0, 0, 1};
const Color kGainGreen{0, 1, 0, 1};

bool Contains(std::string_view text, std::string_view word) {
    return text.find(word) != std::string_view::npos;
}

// The number a damage text carries ("25" reads 25; no digits read 0).
int NumberIn(const std::string& text) {
    const auto begin = std::find_if(text.begin(), text.end(), [](char ch) {
        return std::isdigit(static_cast<unsigned char>(ch));
    });
    // from_chars leaves value untouched when it fails, so a number too large for an int reads 0
    // too. Reading starts at the first digit, so the sign in "-25" is lost.
    int value = 0;
    if (begin != text.end()) {
        const char* first = text.data() + (begin - text.begin());
        std::from_chars(first, text.data() + text.size(), value);
    }
    return value;
}

// Scenery here means neither an attached rigidbody nor a character controller on the object or its
// parents, which sets it apart from movable things and walkers.
bool IsStatic(const Collider& c) {
    return !c.attachedRigidbody() && !c.gameObject().GetComponentInParent<CharacterController>();
}

}  // namespace

void BulletStatusC::OnTriggerEnter(Collider& other) {
    GameObject& target = other.gameObject();
    const bool byPlayer = shooterTag == "Player";
    if (byPlayer) {
        // HitObject dereferences the attached body, so that test must stay first.
        if (other.attachedRigidbody() && HitObject(other)) {
            // The attack ends on a vehicle, building or prop; the rest of the
            // rules still see this hit.
            Destroy(&gameObject());
        }
        if (AttackType == AtkType::Magic && BurnEffect && IsStatic(other)) {
            HitStaticObject(other);
        }
        if (Contains(target.name, "Spawner") || Contains(target.name, "SoundManager")) {
            if (auto* mine = GetComponent<Collider>()) {
                Physics::IgnoreCollision(*mine, other);
            }
        }
    }
    if (byPlayer && target.CompareTag("Enemy")) {
        HitCreature(other);
    } else if ((shooterTag == "Enemy" &&
                (target.CompareTag("Player") || target.CompareTag("Ally"))) ||
               (shooterTag == "Mine" && target.CompareTag("Player"))) {
        HitPlayerSide(other);
    }
}

bool BulletStatusC::HitObject(Collider& other) {
    GameObject& target = other.gameObject();
    Rigidbody& body = *other.attachedRigidbody();
    if (target.CompareTag("Vehicle")) {
        if (hitEffect) {
            if (AttackType == AtkType::Physic) {
                Push(body, kPushVehiclePhysic);
            } else {
                Push(body, kPushVehicleMagic);
                Instantiate(*hitEffect, transform().position(), hitEffect->transform().rotation());
            }
            PlayImpact(target.tag());
            DamageStructure(other);
            AttachBurn(target);
            ShakeCamera();
        }
        return true;
    }
    if (target.CompareTag("Building")) {
        AttachBurn(target);
        DamageStructure(other);
        return true;
    }
    if (target.CompareTag("Props")) {
        // A kinematic body ignores forces, so the prop is released here before Push can move it.
        if (body.isKinematic) {
            body.isKinematic = false;
            body.useGravity = true;
        }
        MeshFracture::FractureObject(target);
        Push(body, kPushProp);
        PlayImpact(target.name);
        ShakeCamera();
        if (auto* prop = target.GetComponent<SmashableProp>()) {
            prop->DestroyProp(true);
        }
        AttachBurn(target);
        return true;
    }
    return false;
}

// Wears down a vehicle's or a building's health, pays the damage as score
// and lets the structure decide whether it is wrecked.
void BulletStatusC::DamageStructure(Collider& other) {
    GameObject& target = other.gameObject();
    auto* health = target.GetComponent<DamageableStructure>();
    if (!health) {
        return;
    }
    // Structures take a new roll between damage and damageMax, without playerAttack or variance,
    // and the same d goes to the health, the popup and the score.
    const int d = Random::Range(damage, damageMax);
    health->LoseHealth(d);
    ShowPopup(transform().position(), transform().rotation(), "-" + std::to_string(d), &kDamageRed);
    if (Quest) {
        Quest->AddScore(d);
    }
    if (target.CompareTag("Building")) {
        ShakeCamera();
    }
    PlayImpact(target.tag());
    // Comes last so that the popup, score and sound are done before the structure decides its
    // fate.
    health->CheckHealth();
}

// BurnEffect must be set; OnTriggerEnter checks it before calling.
void BulletStatusC::HitStaticObject(Collider&) {
    Instantiate(*BurnEffect, transform().position(), BurnEffect->transform().rotation());
    const int v = Random::Range(2, 10);
    ShowPopup(transform().position(), transform().rotation(), "+" + std::to_string(v), &kGainGreen);
    if (Quest) {
        Quest->AddScore(v);
    }
    Log::Info("1");
}

// The result may be a number or a word such as "Miss", and Drain reads it back, so this must run
// before the popup and the drain.
void BulletStatusC::Strike(StatusC& status) {
    popDamage = AttackType == AtkType::Physic
                    ? status.OnDamage(totalDamage, static_cast<int>(element))
                    : status.OnMagicDamage(totalDamage, static_cast<int>(element));
}

void BulletStatusC::HitCreature(Collider& other) {
    GameObject& target = other.gameObject();
    auto* status = target.GetComponent<StatusC>();
    if (!status) {
        return;
    }
    Strike(*status);
    ShowPopup(target.transform().position(), transform().rotation(), popDamage);
    if (shooter) {
        if (auto* display = shooter->GetComponent<ShowEnemyHealthC>()) {
            display->GetHP(status->maxHealth, &target,
                           status->characterName.empty() ? target.name : status->characterName);
        }
    }
    if (hitEffect) {
        Instantiate(*hitEffect, transform().position(), transform().rotation());
    }
    if (flinch) {
        // The land chase AI answers this message like every other creature
        // brain, so the one message is its one recoil per hit.
        target.SendMessage("Flinch", FlinchDirection(target));
    }
    Drain();
    if (!penetrate) {
        Destroy(&gameObject());
    }
}

void BulletStatusC::HitPlayerSide(Collider& other) {
    GameObject& target = other.gameObject();
    // A mine acts as its own shooter and rolls anew at each such hit: with no attack value added,
    // a roll of 40 at 110 percent gives 44.
    if (gameObject().CompareTag("Mine")) {
        Setting(0, 0, "Mine", &gameObject());
        StartCoroutine(Col_Enabler(&other));
    }
    auto* status = target.GetComponent<StatusC>();
    if (!status) {
        return;
    }
    Strike(*status);
    ShowPopup(transform().position(), transform().rotation(), popDamage);
    if (hitEffect) {
        Instantiate(*hitEffect, transform().position(), transform().rotation());
    }
    if (flinch) {
        const Vector3 dir = FlinchDirection(target);
        // The controller is called directly, as its Reflect registers no op named Flinch; the
        // message below is for the target's other components.
        if (auto* attacks = target.GetComponent<AttackTriggerC>()) {
            attacks->Flinch(dir);
        }
        // A friend whose own AI is switched off takes the hit standing.
        const auto* friendAi = target.GetComponent<AIfriendC>();
        if (!(target.CompareTag("Ally") && friendAi && !friendAi->enabled())) {
            target.SendMessage("Flinch", dir);
        }
    }
    Drain();
    if (!penetrate) {
        Destroy(&gameObject());
    }
}

// A unit vector from the attack to the target: an offset of (3, 0, 4) has length 5 and gives (0.6,
// 0, 0.8). Coinciding positions give zero instead of a division by zero.
Vector3 BulletStatusC::FlinchDirection(const GameObject& target) const {
    const Vector3 d = target.transform().position() - transform().position();
    const float len = glm::length(d);
    return len < 1e-5f ? Vector3(0) : d / len;
}

// Heals the shooter by drainHp percent of the damage shown: 250 damage with drainHp 10 gives 2500
// / 100 = 25. Products up to 99 heal 1, so a 5 point hit at 10 percent still gives something.
void BulletStatusC::Drain() {
    if (drainHp < 1 || !shooter) {
        return;
    }
    // These words carry no number, and without this exit they would read as 0 and still heal the
    // minimum of 1.
    if (popDamage == "Miss" || popDamage == "Evaded" || popDamage == "Guard" ||
        popDamage == "Invulnerable") {
        return;
    }
    const int64_t t = static_cast<int64_t>(NumberIn(popDamage)) * drainHp;
    const int heal = t > 99 ? static_cast<int>(t / 100) : 1;
    ShowPopup(shooter->transform().position() + Vector3(0, kDrainPopupRise, 0),
              transform().rotation(), std::to_string(heal), &kGainGreen);
    if (auto* status = shooter->GetComponent<StatusC>()) {
        status->Heal(heal, 0);
    }
}

void BulletStatusC::Push(Rigidbody& body, float force) {
    // The push follows the shooter's facing, or the attack's own when there is no shooter, and one
    // force value drives both shove and spin.
    const Vector3 forward = shooter ? shooter->transform().forward() : transform().forward();
    body.AddForce(forward * force);
    body.AddTorque(forward * force);
}

void BulletStatusC::AttachBurn(GameObject& target) {
    if (BurnEffect) {
        // Parented to the target, so the effect moves with it and goes when it is destroyed.
        Instantiate(*BurnEffect, target.transform().position(), BurnEffect->transform().rotation(),
                    &target.transform());
    }
}

void BulletStatusC::ShakeCamera() {
    if (GameObject* camera = Quest ? Quest->MainCamera() : nullptr) {
        CameraShake::ShakeOnce(*camera);
    }
}

void BulletStatusC::PlayImpact(const std::string& key) {
    if (MySoundManager::ins) {
        MySoundManager::ins->PlaySound(key);
    }
}

// A null colour leaves the popup template's own text colour; without a template nothing is shown.
void BulletStatusC::ShowPopup(Vector3 at, Quaternion rotation, const std::string& text,
                              const Color* color) {
    if (!Popup) {
        return;
    }
    GameObject* copy = Instantiate(Popup->gameObject(), at, rotation);
    if (auto* popup = copy->GetComponent<DamagePopupC>()) {
        popup->damage = text;
        if (color) {
            popup->fontStyle.textColor = *color;
        }
    }
}

Coroutine BulletStatusC::Col_Enabler(Ref<Collider> other) {
    Disable(other);
    co_await WaitForSeconds(1.5f);
    if (other) {
        other->SetEnabled(true);
    }
}

}  // namespace tf
