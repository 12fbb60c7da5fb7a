/*
 * Keeps a character's numbers and runs what changes them: hits, heals, experience, abnormal states
 * and buffs. OnDamage and OnMagicDamage work out the defence and pass it to ApplyHit, which lowers
 * health and at zero sets dead and calls Death. Death tells the mission controller, through
 * EnemyDeath for enemies, and starts the death animation, replacement body or sinking. States and
 * buffs are coroutines, each guarded by a bool, so a repeat while one runs does nothing. addAtk,
 * addMatk and totalResist are derived values, so CalculateStatus must run after their parts
 * change.
 */
#include "player/StatusC.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "anim/Animation.h"
#include "anim/Animator.h"
#include "audio/AudioSource.h"
#include "game_flow/MissionHub.h"
#include "game_flow/PrefKeys.h"
#include "input/Cursor.h"
#include "kits/MapMarker.h"
#include "physics/Collider.h"
#include "physics/Terrain.h"
#include "player/CharacterMotorC.h"
#include "player/DamagePopupC.h"
#include "player/GlobalConditionC.h"
#include "player/HealthBarCanvasC.h"
#include "player/PlayerMecanimAnimationC.h"
#include "player/StatusReactions.h"
#include "prefs/PlayerPrefs.h"
#include "ui/Canvas.h"

namespace tf {

namespace {

constexpr Color kPopupGreen{0, 1, 0, 1};
// Legacy clips of the hold-in-place states play above every other layer.
constexpr int kStateClipLayer = 25;

}  // namespace

void StatusC::Reflect(TypeBuilder<StatusC>& t) {
    TF_FIELD(t, characterName);
    TF_FIELD(t, characterId);
    TF_FIELD(t, level);
    TF_FIELD(t, atk);
    TF_FIELD(t, def);
    TF_FIELD(t, matk);
    TF_FIELD(t, mdef);
    TF_FIELD(t, exp);
    TF_FIELD(t, maxExp);
    TF_FIELD(t, maxHealth);
    TF_FIELD(t, health);
    TF_FIELD(t, maxMana);
    TF_FIELD(t, mana);
    TF_FIELD(t, statusPoint);
    TF_FIELD(t, skillPoint);
    TF_FIELD(t, dead);
    TF_FIELD(t, immortal);
    TF_FIELD(t, temp);
    TF_FIELD(t, Quest);
    TF_FIELD(t, player);
    TF_FIELD(t, popDamage);
    TF_FIELD(t, Popup);
    TF_FIELD(t, mainModel);
    TF_FIELD(t, addAtk);
    TF_FIELD(t, addDef);
    TF_FIELD(t, addMatk);
    TF_FIELD(t, addMdef);
    TF_FIELD(t, deathBody);
    TF_FIELD(t, DeathAnimation);
    TF_FIELD(t, spawnPointName);
    TF_FIELD(t, buffAtk);
    TF_FIELD(t, buffDef);
    TF_FIELD(t, buffMatk);
    TF_FIELD(t, buffMdef);
    TF_FIELD(t, weaponAtk);
    TF_FIELD(t, weaponMatk);
    TF_FIELD(t, poison);
    TF_FIELD(t, iced);
    TF_FIELD(t, silence);
    TF_FIELD(t, web);
    TF_FIELD(t, stun);
    TF_FIELD(t, freeze);
    TF_FIELD(t, dodge);
    TF_FIELD(t, brave);
    TF_FIELD(t, barrier);
    TF_FIELD(t, mbarrier);
    TF_FIELD(t, faith);
    TF_FIELD(t, poisonEffect);
    TF_FIELD(t, silenceEffect);
    TF_FIELD(t, stunEffect);
    TF_FIELD(t, webbedUpEffect);
    TF_FIELD(t, stunAnimation);
    TF_FIELD(t, webbedUpAnimation);
    TF_FIELD(t, icedUpAnimation);
    TF_FIELD(t, elementEffective);
    TF_FIELD(t, statusResist);
    TF_FIELD(t, eqResist);
    TF_FIELD(t, totalResist);
    TF_FIELD(t, hiddenStatus);
    TF_FIELD(t, useMecanim);
    TF_FIELD(t, sendMsgWhenDead);
    TF_FIELD(t, spiderKillBehaviour);

    // The string is the name a call is registered under, apart from the C++ identifier, so
    // renaming a method should leave its string alone for callers that go by name.
    t.Op("OnDamage", &StatusC::OnDamage);
    t.Op("OnMagicDamage", &StatusC::OnMagicDamage);
    t.Op("Heal", &StatusC::Heal);
    t.Op("Death", &StatusC::Death);
    t.Op("gainEXP", &StatusC::gainEXP);
    t.Op("CalculateStatus", &StatusC::CalculateStatus);
    t.Op("ApplyAbnormalStat", &StatusC::ApplyAbnormalStat);
    t.Op("ApplyBuff", &StatusC::ApplyBuff);
}
TF_REGISTER(StatusC)

// The display that shows this status: on the creature itself, or the game
// canvas's display that found it (the shark the player plays).
HealthBarCanvasC* StatusC::Hud() const {
    if (auto* own = GetComponent<HealthBarCanvasC>()) {
        return own;
    }
    for (HealthBarCanvasC* hud : FindObjectsOfType<HealthBarCanvasC>()) {
        if (hud->stat.Get() == this) {
            return hud;
        }
    }
    return nullptr;
}

// One row for each Elementala value, 0 to 4, at the default of 100 percent. A new element needs a
// sixth row here, or its hits log a warning in Effectiveness and land at 100.
std::vector<elem> StatusC::DefaultElements() {
    return std::vector<elem>(5);
}

// ---------------------------------------------------------------------------
// Life cycle

void StatusC::Start() {
    CalculateStatus();
    // A controller assigned beforehand is kept; only an empty reference takes the shared one.
    if (!Quest) {
        Quest = MissionHub::ins;
    }
    player = GameObject::FindWithTag("Player");
}

// Looks upwards for a marker first, then among the children, inactive ones included, and hides
// only the first one found.
void StatusC::OnDisable() {
    MapMarker* marker = GetComponentInParent<MapMarker>();
    if (!marker) {
        marker = GetComponentInChildren<MapMarker>(true);
    }
    if (marker) {
        marker->hide();
    }
}

Transform* StatusC::PopupTemplate() const {
    MissionHub* hub = Controller();
    return hub ? hub->PopupTemplate() : nullptr;
}

// Falls back to the shared controller while Quest is empty, so calls made before Start work too.
// The result can still be null, which is why Death and PopupTemplate check it.
MissionHub* StatusC::Controller() const {
    return Quest ? Quest.Get() : MissionHub::ins.Get();
}

// ---------------------------------------------------------------------------
// Derived values

void StatusC::CalculateStatus() {
    // Rebuilt from the parts rather than added to, so repeated calls give the same result: atk 20,
    // buffAtk 5 and weaponAtk 10 give 35. Defence has no such sum here; OnDamage and OnMagicDamage
    // add buffDef and buffMdef at the moment of the hit.
    addAtk = atk + buffAtk + weaponAtk;
    addMatk = matk + buffMatk + weaponMatk;
    // Pools are only cut down to their maximum here, never filled up to it.
    health = std::min(health, maxHealth);
    mana = std::min(mana, static_cast<float>(maxMana));
    // The two sources add up without a cap: 60 and 50 make 110, which Afflicts treats as immune.
    totalResist.poisonResist = statusResist.poisonResist + eqResist.poisonResist;
    totalResist.silenceResist = statusResist.silenceResist + eqResist.silenceResist;
    totalResist.webResist = statusResist.webResist + eqResist.webResist;
    totalResist.stunResist = statusResist.stunResist + eqResist.stunResist;
}

// ---------------------------------------------------------------------------
// Hits and heals

int StatusC::Effectiveness(int element) const {
    if (element < 0 || element >= static_cast<int>(elementEffective.size())) {
        // A status without the element's row is mis-configured; the hit then
        // lands at full strength rather than reading past the table.
        Log::Warning(gameObject().name + ": no element entry " + std::to_string(element));
        return 100;
    }
    return elementEffective[static_cast<size_t>(element)].effective;
}

// The early exits run in a fixed order, and the first that matches decides the popup text: a dead
// target echoes the raw amount, then dodge, immortal and the guard roll return a word. None of
// them touches health. Past them the hit costs at least 1 point, and the text is the damage dealt.
std::string StatusC::ApplyHit(int amount, int element, int defence, bool magic) {
    if (dead) {
        return std::to_string(amount);
    }
    if (dodge) {
        return "Evaded";
    }
    if (immortal) {
        return "Invulnerable";
    }
    // The test for at least 1 comes first because a draw of 0 would otherwise guard a character
    // whose autoGuard is 0. With 10, the draws 0 to 10 guard.
    if (hiddenStatus.autoGuard >= 1 && Random::Range(0, 100) <= hiddenStatus.autoGuard) {
        return "Guard";
    }
    // Wide arithmetic: scene values may be large, and the result stays a
    // 32-bit hit of at least 1.
    const int64_t raw = static_cast<int64_t>(amount) - defence;
    // Still in hundredths: amount 50 against defence 20 at 150 percent gives 30 * 150 = 4500, so
    // 45 is dealt. Anything up to 99, including a negative value when defence exceeds the amount,
    // becomes 1.
    const int64_t t = static_cast<int64_t>(Effectiveness(element)) * raw;
    const int64_t dealt =
        t > 99 ? std::min<int64_t>(t / 100, std::numeric_limits<int32_t>::max()) : 1;
    const int64_t left = static_cast<int64_t>(health) - dealt;
    health = static_cast<int>(std::max<int64_t>(left, std::numeric_limits<int32_t>::min()));
    if (health <= 0) {
        health = 0;
        if (magic) {
            SetEnabled(false);
        }
        // Set before Death, which sends messages and reports outwards: a further hit raised from
        // there stops at the dead check above and cannot start a second death.
        dead = true;
        Death();
    }
    return std::to_string(dealt);
}

std::string StatusC::OnDamage(int amount, int element) {
    // Summed in 64 bits and clamped back, so large scene values cannot wrap around and turn a high
    // defence into a negative one.
    const int64_t defence = static_cast<int64_t>(def) + addDef + buffDef;
    return ApplyHit(amount, element,
                    static_cast<int>(std::clamp<int64_t>(defence, INT32_MIN, INT32_MAX)), false);
}

std::string StatusC::OnMagicDamage(int amount, int element) {
    const int64_t defence = static_cast<int64_t>(mdef) + addMdef + buffMdef;
    return ApplyHit(amount, element,
                    static_cast<int>(std::clamp<int64_t>(defence, INT32_MIN, INT32_MAX)), true);
}

void StatusC::Heal(int hp, int mp) {
    // The sum is taken in 64 bits so that a huge heal ends at maxHealth instead of overflowing: 90
    // plus 30 with a maximum of 100 gives 100.
    health = static_cast<int>(
        std::min<int64_t>(static_cast<int64_t>(health) + hp, static_cast<int64_t>(maxHealth)));
    mana = std::min(mana + static_cast<float>(mp), static_cast<float>(maxMana));
}

// ---------------------------------------------------------------------------
// Death

void StatusC::Death() {
    GameObject& self = gameObject();
    // The message goes out first, while the object is still unreported and whole.
    if (!sendMsgWhenDead.empty()) {
        self.SendMessage(sendMsgWhenDead);
    }
    MissionHub* quest = Controller();
    // Read once: the death report untags the player's shark (enemies lose
    // it), and the shark must still survive its death for the revive.
    const bool isPlayer = self.CompareTag("Player");

    if (isPlayer) {
        if (quest) {
            // Dying with the state machine ends the shark's run: the mission fails.
            quest->ReportPlayerDeath(useMecanim);
        }
        Cursor::SetLockState(CursorLockMode::None);
        if (HealthBarCanvasC* hud = Hud()) {
            if (hud->hpBar) {
                hud->hpBar->SetFillAmount(0);
            }
            if (hud->hpText) {
                hud->hpText->text.clear();
            }
        }
    } else if (self.CompareTag("Enemy")) {
        EnemyDeath(quest);
    }

    if (useMecanim) {
        const GameObject& model = mainModel ? *mainModel : self;
        Animator* animator = model.GetComponentInChildren<Animator>(true);
        if (animator) {
            animator->SetTrigger("isDead");
        }
        // The player's object is neither sunk nor destroyed on this path. Others sink, rolling
        // over only when there is no animator to show the death, and are removed after kSinkTime.
        if (!isPlayer) {
            StartCoroutine(Sink(!animator));
            Destroy(&self, kSinkTime);
        }
    } else if (deathBody) {
        // The replacement takes over the pose, so it has to be created before this object is given
        // up.
        Instantiate(*deathBody, transform().position(), transform().rotation());
        Destroy(&self);
    } else if (!isPlayer) {
        // Without a death body of its own the creature must not stand on as
        // if alive: it rolls over and comes to rest on the sea floor.
        StartCoroutine(Sink(true));
    }
}

Coroutine StatusC::Sink(bool rollOver) {
    // Nothing more bites or blocks the body on its way down.
    for (Collider* c : gameObject().GetComponentsInChildren<Collider>()) {
        // Triggers stay enabled; only solid colliders are switched off.
        if (!c->isTrigger) {
            c->SetEnabled(false);
        }
    }
    const Quaternion start = transform().rotation();
    const Quaternion bellyUp = start * Quat::Euler(0, 0, 150);
    // The loop may run for 4 s, longer than the 2 s after which Death removes a body that uses the
    // state machine, so such a body sinks until it goes. The roll takes 0.8 s: at t = 0.4 the body
    // is halfway, 75 degrees over.
    for (float t = 0; t < kSinkTime * 2; t += Time::deltaTime) {
        if (rollOver) {
            transform().SetRotation(Quat::Slerp(start, bellyUp, std::min(1.f, t / 0.8f)));
        }
        const Terrain* floor = Terrain::activeTerrain.Get();
        // Without a terrain the resting height is minus infinity, so the body keeps sinking until
        // the loop ends.
        const float rest = floor ? floor->SampleHeight(transform().position()) + 0.3f
                                 : -std::numeric_limits<float>::infinity();
        const float y = transform().position().y;
        if (y > rest) {
            // The step is capped at the gap left, so the body stops exactly at rest: at 0.02 s a
            // frame the step is 0.024, but with 0.01 to go it moves 0.01. World space is needed
            // because the roll turns the body's own down axis.
            transform().Translate(Vector3{0, -std::min(kSinkSpeed * Time::deltaTime, y - rest), 0},
                                  Space::World);
        }
        co_await NextFrame();
    }
}

// Takes the creature out of play first (marker, other behaviours, box collider, this status) and
// reports the kill last, so the controller is told about a creature that has already stopped.
void StatusC::EnemyDeath(MissionHub* quest) {
    GameObject& self = gameObject();
    MapMarker* marker = GetComponentInChildren<MapMarker>(true);
    if (!marker) {
        marker = GetComponentInParent<MapMarker>();
    }
    if (marker) {
        marker->hide();
    }
    // The chase AI stops and hides its health bar; the patrol companion stops.
    for (StatusReactions* r : GetComponents<StatusReactions>()) {
        r->OnStatusDeath();
    }
    // The physics module registers the box collider; looked up by its name so
    // that creatures without physics die just the same.
    Disable(dynamic_cast<Behaviour*>(self.GetComponent("BoxCollider")));

    if (auto* motor = GetComponent<CharacterMotorC>()) {
        motor->movement.gravity = 10;
        motor->movement.maxFallSpeed = 25;
    }

    SetEnabled(false);
    if (quest) {
        // Integer draws leave out the upper end, so the score is 75 to 149 and the experience 75
        // to 124.
        const int score = Random::Range(75, 150);
        const int exp = Random::Range(75, 125);
        quest->ReportKill({self, score, exp, spiderKillBehaviour});
    }
}

// ---------------------------------------------------------------------------
// Experience

void StatusC::ShowPopup(const Transform& popupTemplate, const std::string& text) {
    GameObject* copy =
        Instantiate(popupTemplate.gameObject(), transform().position(), transform().rotation());
    if (!copy) {
        return;
    }
    if (auto* popup = copy->GetComponent<DamagePopupC>()) {
        popup->damage = text;
        popup->fontStyle.textColor = kPopupGreen;
    }
}

// Adds the gain and shows it, then hands whatever exceeds maxExp to LevelUp. At 80 of 100, a gain
// of 50 makes 130, so LevelUp starts with 30.
void StatusC::gainEXP(int gain) {
    exp += gain;
    if (HealthBarCanvasC* hud = Hud()) {
        hud->UpdateExp();
    }
    if (Transform* popups = PopupTemplate()) {
        ShowPopup(*popups, std::to_string(gain));
    }
    if (exp >= maxExp) {
        StartCoroutine(LevelUp(exp - maxExp));
    }
}

// Carries the surplus into the new level: from maxExp 100 with 30 left over, the next level stands
// at 30 of 225. The new values are stored and both pools refilled before the first wait, so the
// slow popups hold up nothing but the display update at the end.
Coroutine StatusC::LevelUp(int remainingEXP) {
    level += 1;
    maxMana += 5;
    maxExp += 125;
    maxHealth += 5;
    exp = remainingEXP;
    PlayerPrefs::SetInt(PrefKeys::Level, level);
    PlayerPrefs::SetInt(PrefKeys::HP, maxHealth);
    PlayerPrefs::SetInt(PrefKeys::MP, maxMana);
    PlayerPrefs::SetInt(PrefKeys::Exp, exp);
    PlayerPrefs::SetInt(PrefKeys::MaxExp, maxExp);
    health = maxHealth;
    mana = static_cast<float>(maxMana);

    if (PopupTemplate()) {
        for (const char* line : {"Level Up +1", "Health +5", "Stamina +2"}) {
            co_await WaitForSeconds(1.5f);
            // Asked for again after each wait, because the controller or its template may have
            // gone in the meantime.
            if (Transform* popups = PopupTemplate()) {
                ShowPopup(*popups, line);
            }
        }
    }
    if (HealthBarCanvasC* hud = Hud()) {
        hud->UpdateExp();
    }
}

// ---------------------------------------------------------------------------
// Abnormal states

bool StatusC::Afflicts(int resistance) {
    // The roll below would still let a draw of 0 through at 100, so full immunity needs its own
    // exit.
    if (resistance >= 100) {
        return false;
    }
    // True means the state takes hold. At resistance 0 every draw from 0 to 99 passes; at 70 the
    // draws 0 to 30 do.
    return Random::Range(0, 100) <= 100 - resistance;
}

GameObject* StatusC::AttachEffect(const Ref<GameObject>& effect) {
    if (!effect) {
        return nullptr;
    }
    // Placed at this object's position but with the effect's own rotation, and parented here so
    // that it follows the character.
    return Instantiate(*effect, transform().position(), effect->transform().rotation(),
                       &transform());
}

void StatusC::PlayStateClip(const Ref<AnimationClip>& clip) {
    if (!clip) {
        return;
    }
    if (useMecanim) {
        if (auto* driver = GetComponent<PlayerMecanimAnimationC>()) {
            driver->PlayAnim(clip->name);
        }
        return;
    }
    const GameObject& model = mainModel ? *mainModel : gameObject();
    auto* legacy = model.GetComponent<Animation>();
    if (!legacy) {
        return;
    }
    // The clip is added under its own name the first time only; later calls reuse that state. The
    // lookup is repeated below because the state may have just been created.
    if (!legacy->GetState(clip->name)) {
        legacy->AddClip(clip, clip->name);
    }
    if (AnimationState* state = legacy->GetState(clip->name)) {
        state->layer = kStateClipLayer;
    }
    legacy->Play(clip->name);
}

void StatusC::StopStateClip(const Ref<AnimationClip>& clip) {
    // Clips handed to the state machine driver are not stopped from here; only the legacy player
    // is.
    if (!clip || useMecanim) {
        return;
    }
    const GameObject& model = mainModel ? *mainModel : gameObject();
    if (auto* legacy = model.GetComponent<Animation>()) {
        legacy->Stop(clip->name);
    }
}

void StatusC::ApplyAbnormalStat(int statId, float dur) {
    // Blocks new states only; sequences already running carry on.
    if (GlobalConditionC::freezePlayer) {
        return;
    }
    // Poison and ice take their length as a number of ticks, the other states as seconds. A dur of
    // 5.9 gives 5 ticks, which is 3.5 s of poison at 0.7 s each or 4 s of ice at 0.8 s each.
    const int ticks = static_cast<int>(std::floor(dur));
    switch (statId) {
        case 0:
            StartCoroutine(OnPoison(ticks));
            break;
        case 1:
            StartCoroutine(OnSilence(dur));
            break;
        case 2:
            StartCoroutine(OnStun(dur));
            break;
        case 3:
            StartCoroutine(OnWebbedUp(dur));
            break;
        case 4:
            StartCoroutine(OnIced(ticks));
            break;
        default:
            break;
    }
}

Coroutine StatusC::OnPoison(int hurtTime) {
    if (poison || !Afflicts(totalResist.poisonResist)) {
        co_return;
    }
    poison = true;
    for (int tick = 0; tick < hurtTime; ++tick) {
        Ref<GameObject> effect = AttachEffect(poisonEffect);
        co_await WaitForSeconds(0.7f);
        if (!dead) {
            // Each tick takes 2 percent of maxHealth in whole points, 5 for a maximum of 250, and
            // stops at 1, so poison alone never kills. The dead check keeps that floor from giving
            // a corpse 1 health.
            health = std::max(1, health - maxHealth * 2 / 100);
        }
        Destroy(effect);
    }
    poison = false;
}

Coroutine StatusC::OnSilence(float dur) {
    // The roll is made only when the state is not already running. A repeated or resisted call
    // ends before any flag or effect changes, and does not lengthen the running one; stun, web and
    // poison follow the same pattern.
    if (silence || !Afflicts(totalResist.silenceResist)) {
        co_return;
    }
    silence = true;
    Ref<GameObject> effect = AttachEffect(silenceEffect);
    co_await WaitForSeconds(dur);
    Destroy(effect);
    silence = false;
}

Coroutine StatusC::OnStun(float dur) {
    if (stun || !Afflicts(totalResist.stunResist)) {
        co_return;
    }
    stun = true;
    freeze = true;
    Ref<GameObject> effect = AttachEffect(stunEffect);
    PlayStateClip(stunAnimation);
    co_await WaitForSeconds(dur);
    Destroy(effect);
    StopStateClip(stunAnimation);
    stun = false;
    freeze = false;
}

Coroutine StatusC::OnWebbedUp(float dur) {
    if (web || !Afflicts(totalResist.webResist)) {
        co_return;
    }
    web = true;
    freeze = true;
    Ref<GameObject> effect = AttachEffect(webbedUpEffect);
    PlayStateClip(webbedUpAnimation);
    co_await WaitForSeconds(dur);
    Destroy(effect);
    StopStateClip(webbedUpAnimation);
    web = false;
    freeze = false;
}

// Ice has no entry in Resist, so there is no roll: it takes hold unless it is already running.
Coroutine StatusC::OnIced(int hurtTime) {
    if (iced) {
        co_return;
    }
    iced = true;
    freeze = true;
    PlayStateClip(icedUpAnimation);
    for (StatusReactions* r : GetComponents<StatusReactions>()) {
        r->OnStatusIced();
    }
    for (int tick = 0; tick < hurtTime; ++tick) {
        co_await WaitForSeconds(0.8f);
        if (Popup) {
            // Each tick is an ordinary magic hit of 5 to 24 before defence, so magic defence, the
            // Ice row, dodge and guard all have their say, and the popup may show a word instead
            // of a number.
            popDamage = OnMagicDamage(Random::Range(5, 25), static_cast<int>(Elementala::Ice));
            GameObject* copy =
                Instantiate(Popup->gameObject(), transform().position(), transform().rotation());
            if (auto* popup = copy ? copy->GetComponent<DamagePopupC>() : nullptr) {
                popup->damage = popDamage;
            }
            if (health < 2) {
                health = 1;
            }
        }
    }
    iced = false;
    freeze = false;
}

// ---------------------------------------------------------------------------
// Buffs

void StatusC::ApplyBuff(int statId, float dur, int amount) {
    // Buff ids start at 1, unlike the abnormal states, which start at 0; an unknown id does
    // nothing.
    switch (statId) {
        case 1:
            StartCoroutine(OnBarrier(amount, dur));
            break;
        case 2:
            StartCoroutine(OnMagicBarrier(amount, dur));
            break;
        case 3:
            StartCoroutine(OnBrave(amount, dur));
            break;
        case 4:
            StartCoroutine(OnFaith(amount, dur));
            break;
        default:
            break;
    }
}

// Shared body of the four buffs: the member pointers choose which flag guards the buff and which
// bonus it sets. A second buff of the same kind is dropped while the first runs, even if it is
// stronger, and the bonus returns to 0 at the end.
Coroutine StatusC::TimedBuff(bool StatusC::*flag, int StatusC::*bonus, int amount, float dur) {
    if (this->*flag) {
        co_return;
    }
    this->*flag = true;
    this->*bonus = amount;
    // Brings the bonus into addAtk or addMatk; the same call after the wait takes it out again.
    // The two defence bonuses are read straight from their fields on a hit.
    CalculateStatus();
    co_await WaitForSeconds(dur);
    this->*bonus = 0;
    this->*flag = false;
    CalculateStatus();
}

// Not a coroutine body itself: it has no co_await and simply passes on the one TimedBuff creates,
// as do the three below.
Coroutine StatusC::OnBarrier(int amount, float dur) {
    return TimedBuff(&StatusC::barrier, &StatusC::buffDef, amount, dur);
}

Coroutine StatusC::OnMagicBarrier(int amount, float dur) {
    return TimedBuff(&StatusC::mbarrier, &StatusC::buffMdef, amount, dur);
}

Coroutine StatusC::OnBrave(int amount, float dur) {
    return TimedBuff(&StatusC::brave, &StatusC::buffAtk, amount, dur);
}

Coroutine StatusC::OnFaith(int amount, float dur) {
    return TimedBuff(&StatusC::faith, &StatusC::buffMatk, amount, dur);
}

}  // namespace tf
