/*
 * Turns key presses and button calls into attacks: Update starts AttackCombo for swings and
 * MagicSkill for skills, and MagicAttack starts the same skill coroutine after spending one stored
 * special attack. Both coroutines raise isCasting, which keeps Update from starting another
 * attack, play a clip, wait, and let SpawnAttack place an object armed with str and matk at
 * attackPoint. Those two values are copied from StatusC when a coroutine starts, ahead of its
 * first spawn. Flinch and KnockBack handle incoming hits and hold Update off through flinch. Awake
 * must have run first, because it fills in the model, the hub and the attack point.
 */
#include "player/AttackTriggerC.h"

#include <algorithm>

#include "anim/Animation.h"
#include "anim/Animator.h"
#include "audio/AudioSource.h"
#include "game_flow/MissionHub.h"
#include "game_flow/PrefKeys.h"
#include "input/Input.h"
#include "kits/CameraShake.h"
#include "player/ARPGcameraC.h"
#include "player/BulletStatusC.h"
#include "player/CharacterMotorC.h"
#include "player/GlobalConditionC.h"
#include "player/PlayerAnimationC.h"
#include "player/PlayerMecanimAnimationC.h"
#include "player/StatusC.h"
#include "prefs/PlayerPrefs.h"
#include "ui/Button.h"
#include "ui/Image.h"

namespace tf {

namespace {

// Legacy layers: swings above the swimming clips, skills above the swings.
constexpr int kComboLayer = 15;
constexpr int kSkillLayer = 16;
// A combo that is picked up again this long after its last hit starts over.
constexpr float kComboResetDelay = 0.5f;
// A state machine's swing blends out this much before its clip ends.
constexpr float kMecanimPauseTrim = 0.3f;
constexpr float kMeleeDashTime = 0.2f;
constexpr float kKnockBackTime = 0.5f;
// The energy-ball button refills by one step every tick.
constexpr float kCooldownTick = 0.1f;
// With 0.1 seconds a step, 100 steps keep the button disabled for about 10 seconds.
constexpr int kCooldownSteps = 100;

}  // namespace

void AtkSound::Reflect(TypeBuilder<AtkSound>& t) {
    TF_FIELD(t, attackComboVoice);
    TF_FIELD(t, magicCastVoice);
    TF_FIELD(t, hurtVoice);
}
TF_REGISTER_RECORD(AtkSound)

void SkillSetting::Reflect(TypeBuilder<SkillSetting>& t) {
    TF_FIELD(t, skillName);
    TF_FIELD(t, icon);
    TF_FIELD(t, skillPrefab);
    TF_FIELD(t, AttackPoint);
    TF_FIELD(t, skillAnimation);
    TF_FIELD(t, manaCost);
    TF_FIELD(t, castTime);
    TF_FIELD(t, skillDelay);
    TF_FIELD(t, description);
    TF_FIELD(t, castEffect);
    TF_FIELD(t, sendMsg);
    TF_FIELD(t, whileAttack);
}
TF_REGISTER_RECORD(SkillSetting)

void AttackTriggerC::Reflect(TypeBuilder<AttackTriggerC>& t) {
    TF_FIELD(t, mainModel);
    TF_FIELD(t, QM);
    TF_FIELD(t, gameplay);
    TF_FIELD(t, attackPoint);
    TF_FIELD(t, cameraZoomPoint);
    TF_FIELD(t, attackPrefab);
    TF_FIELD(t, useMecanim);
    TF_FIELD(t, whileAttack);
    TF_FIELD(t, aimingType);
    TF_FIELD(t, atkDelay);
    TF_FIELD(t, freeze);
    TF_FIELD(t, skillIconSize);
    TF_FIELD(t, trig);
    TF_FIELD(t, attackSpeed);
    TF_FIELD(t, nextFire);
    TF_FIELD(t, atkDelay1);
    TF_FIELD(t, attackCombo);
    TF_FIELD(t, attackAnimationSpeed);
    TF_FIELD(t, skill);
    TF_FIELD(t, SpecialAttack);
    TF_FIELD(t, isAttacking);
    TF_FIELD(t, hurt);
    TF_FIELD(t, specialAttackAnimation);
    TF_FIELD(t, meleefwd);
    TF_FIELD(t, callMade);
    TF_FIELD(t, isCasting);
    TF_FIELD(t, c);
    TF_FIELD(t, conCombo);
    TF_FIELD(t, Maincam);
    TF_FIELD(t, MaincamPrefab);
    TF_FIELD(t, attackPointPrefab);
    TF_FIELD(t, str);
    TF_FIELD(t, matk);
    TF_FIELD(t, aimIcon);
    TF_FIELD(t, aimIconSize);
    TF_FIELD(t, braveIcon);
    TF_FIELD(t, barrierIcon);
    TF_FIELD(t, faithIcon);
    TF_FIELD(t, magicBarrierIcon);
    TF_FIELD(t, flinch);
    TF_FIELD(t, skillEquip);
    TF_FIELD(t, knock);
    TF_FIELD(t, sound);
    TF_FIELD(t, pet);
    TF_FIELD(t, castEff);
    TF_FIELD(t, currentAttackId);
    TF_FIELD(t, HurtPnl);
    TF_FIELD(t, AttacksLeft);
    TF_FIELD(t, watchVideoPnl);
    t.Op("WhileAttackSet", &AttackTriggerC::WhileAttackSet);
    t.Op("specialAttack", &AttackTriggerC::specialAttack);
    t.Op("MagicAttack", &AttackTriggerC::MagicAttack);
    t.Op("watchVideo", &AttackTriggerC::watchVideo);
    t.Op("watchVideoReward", &AttackTriggerC::watchVideoReward);
    t.Op("UpdateAttacksLeft", &AttackTriggerC::UpdateAttacksLeft);
    t.Op("PauseTimer", &AttackTriggerC::PauseTimer);
}
TF_REGISTER(AttackTriggerC)

StatusC* AttackTriggerC::Status() const {
    return GetComponent<StatusC>();
}

CharacterMotorC* AttackTriggerC::Motor() const {
    return GetComponent<CharacterMotorC>();
}

void AttackTriggerC::SetCanControl(bool value) const {
    if (auto* motor = Motor()) {
        motor->canControl = value;
    }
}

void AttackTriggerC::PlayVoice(const Ref<AudioClip>& clip) const {
    if (!clip) {
        return;
    }
    if (auto* source = GetComponent<AudioSource>()) {
        source->PlayOneShot(clip);
    }
}

// clipRef must not be empty, because it is dereferenced before anything else; AttackCombo and
// MagicSkill test it first. With useMecanim set, layer and speed have no effect, since only the
// clip name goes to the driver.
void AttackTriggerC::PlayClip(const Ref<AnimationClip>& clipRef, int layer, float speed) const {
    const AnimationClip& clip = *clipRef;
    if (useMecanim) {
        // Combo swings and skills play through the attack entry, which
        // also ends a jump.
        if (auto* driver = GetComponent<PlayerMecanimAnimationC>()) {
            driver->AttackAnimation(clip.name);
        }
        return;
    }
    GameObject* model = mainModel ? mainModel.Get() : &gameObject();
    auto* legacy = model->GetComponent<Animation>();
    if (!legacy) {
        return;
    }
    AnimationState* state = legacy->GetState(clip.name);
    if (!state) {
        legacy->AddClip(clipRef, clip.name);
        state = legacy->GetState(clip.name);
    }
    if (state) {
        state->layer = layer;
        state->speed = speed;
    }
    legacy->Play(clip.name);
}

// Returns null without an attack point or when no copy was made, so a caller that uses the result
// must test it. A copy without BulletStatusC is still returned, just without attack values.
// Setting rolls the damage here, from the str and matk held at this moment.
GameObject* AttackTriggerC::SpawnAttack(const Transform& prefab) {
    if (!attackPoint) {
        return nullptr;
    }
    GameObject* copy =
        Instantiate(prefab.gameObject(), attackPoint->position(), attackPoint->rotation());
    if (!copy) {
        return nullptr;
    }
    if (auto* bullet = copy->GetComponent<BulletStatusC>()) {
        bullet->Setting(str, matk, "Player", &gameObject());
    }
    return copy;
}

// Fills player and mainModel only where they are empty, so references set beforehand win. The
// model falls back to the controller's model, then to the driver's own object. Returns null when
// the object has no AttackTriggerC.
AttackTriggerC* AttackTriggerC::AnnounceAnimationDriver(Component& driver, Ref<GameObject>& player,
                                                        Ref<GameObject>& mainModel, bool mecanim) {
    GameObject& self = driver.gameObject();
    if (!player) {
        player = &self;
    }
    auto* attacker = self.GetComponent<AttackTriggerC>();
    if (!mainModel) {
        mainModel = attacker && attacker->mainModel ? attacker->mainModel : Ref<GameObject>{&self};
    }
    if (attacker) {
        attacker->useMecanim = mecanim;
    }
    return attacker;
}

ARPGcameraC* AttackTriggerC::Rig() const {
    return Maincam ? Maincam->gameObject().GetComponent<ARPGcameraC>() : nullptr;
}

void AttackTriggerC::AimCamera() {
    ARPGcameraC* rig = Rig();
    if (!rig) {
        return;
    }
    const bool raycast = aimingType == AimType::Raycast;
    // Ray aiming without a zoom point falls back to following the player itself. Normal aiming
    // leaves lockOn alone here, and MagicSkill switches it for the length of a cast.
    rig->target = raycast && cameraZoomPoint ? cameraZoomPoint.Get() : &transform();
    rig->targetBody = &transform();
    if (raycast) {
        rig->lockOn = true;
    }
}

void AttackTriggerC::Awake() {
    if (!mainModel) {
        mainModel = &gameObject();
    }
    ins = this;
    StatusC* status = Status();
    if (status) {
        status->mainModel = mainModel;
        status->useMecanim = useMecanim;
    }
    gameObject().SetTag("Player");

    QM = MissionHub::ins;
    if (!gameplay) {
        gameplay = dynamic_cast<Behaviour*>(gameObject().GetComponent("GamePlay"));
    }

    AimCamera();

    if (status) {
        str = status->addAtk;
        matk = status->addMatk;
    }

    if (!useMecanim) {
        GameObject* model = mainModel.Get();
        auto* legacy = model->GetComponent<Animation>();
        // Registration stops at the first empty slot. Clips behind such a gap are still playable,
        // because PlayClip adds an unknown clip and sets its layer on demand.
        for (const auto& clip : attackCombo) {
            if (!clip) {
                break;
            }
            if (legacy) {
                if (!legacy->GetState(clip->name)) {
                    legacy->AddClip(clip, clip->name);
                }
                if (AnimationState* state = legacy->GetState(clip->name)) {
                    state->layer = kComboLayer;
                }
            }
        }
    }

    if (!attackPoint) {
        // With neither a point nor a template, freeze makes Update return before it reads any key,
        // and the rest of Awake is skipped. Otherwise the new point becomes a child of the player,
        // so it moves and turns along.
        if (!attackPointPrefab) {
            Log::Error("Please assign Attack Point");
            freeze = true;
            return;
        }
        GameObject* point = Instantiate(*attackPointPrefab, transform().position(),
                                        transform().rotation(), &transform());
        attackPoint = point ? &point->transform() : nullptr;
    }

    if (!useMecanim) {
        if (auto* legacy = GetComponent<PlayerAnimationC>()) {
            hurt = legacy->hurt;
        }
    }

    UpdateAttacksLeft();
}

void AttackTriggerC::Update() {
    StatusC* status = Status();
    // Any one of these conditions stops aiming, attacking and skill choice for the frame.
    // AttackCombo holds atkDelay after the last swing and KnockBack holds flinch, so both must
    // clear their flag for input to return.
    if (freeze || atkDelay || Time::timeScale == 0 || (status && status->freeze) ||
        GlobalConditionC::freezeAll || GlobalConditionC::freezePlayer || flinch) {
        return;
    }

    // Normal aiming sends attacks along the camera's aim; Raycast aiming
    // keeps the attack point's own orientation.
    if (aimingType == AimType::Normal && attackPoint) {
        if (ARPGcameraC* rig = Rig()) {
            attackPoint->SetRotation(rig->aim);
        }
    }

    // Holding the key keeps attacking, since GetKey stays true while it is down. With nextFire at
    // 10.0, a swing at 10.4 goes on from the current c, while one at 10.6 is past the 0.5 second
    // window and starts again at the first clip.
    if (Input::GetKey(KeyCode::A) && Time::time > nextFire && !isCasting) {
        if (Time::time > nextFire + kComboResetDelay) {
            c = 0;
        }
        if (!attackCombo.empty()) {
            ++conCombo;
            StartCoroutine(AttackCombo());
        }
    }

    if (Input::GetButtonDown("Fire2") && Time::time > nextFire && !isCasting && skillEquip >= 0 &&
        skillEquip < static_cast<int>(skill.size()) && skill[skillEquip].skillPrefab &&
        !(status && status->silence)) {
        StartCoroutine(MagicSkill(skillEquip));
    }

    if (!isCasting) {
        constexpr KeyCode kChoice[] = {KeyCode::Alpha1, KeyCode::Alpha2, KeyCode::Alpha3};
        for (int i = 0; i < 3; ++i) {
            if (Input::GetKeyDown(kChoice[i]) && i < static_cast<int>(skill.size()) &&
                skill[i].skillPrefab) {
                skillEquip = i;
            }
        }
    }
}

// Plays one swing per press counted in conCombo, which Update raises before starting this; c is
// the index of the next clip. With three clips and c at 2, the hit raises c to 3, which ends the
// chain: c returns to 0 and atkDelay blocks Update for the pause. Earlier swings wait only
// attackSpeed.
Coroutine AttackTriggerC::AttackCombo() {
    if (c >= static_cast<int>(attackCombo.size())) {
        c = 0;
    }
    if (attackCombo.empty() || !attackCombo[c]) {
        Log::Error("Please assign attack animation in Attack Combo");
        co_return;
    }
    if (StatusC* status = Status()) {
        str = status->addAtk;
        matk = status->addMatk;
    }
    // Blocks Update from starting another swing, a skill or a skill change until the loop ends.
    // WalkFree matches neither branch below, so the player keeps control.
    isCasting = true;
    if (whileAttack == whileAtk::MeleeFwd) {
        SetCanControl(false);
        StartCoroutine(MeleeDash());
    } else if (whileAttack == whileAtk::Immobile) {
        SetCanControl(false);
        isAttacking = true;
    }
    // The voice belongs to the swing that starts this run; swings added by the loop are silent.
    // The voice list may be shorter than the clip list.
    if (c < static_cast<int>(sound.attackComboVoice.size())) {
        PlayVoice(sound.attackComboVoice[c]);
    }

    while (true) {
        // A gap in the combo list swings nothing and pauses for nothing.
        float comboPause = 0;
        if (c < static_cast<int>(attackCombo.size()) && attackCombo[c]) {
            const Ref<AnimationClip> clip = attackCombo[c];
            PlayClip(clip, kComboLayer, attackAnimationSpeed);
            // A 1.2 second clip pauses 0.9 seconds with a state machine. A clip shorter than the
            // trim gives a negative value, which the max further down raises to 0.
            comboPause = useMecanim ? clip->length - kMecanimPauseTrim : clip->length;
        }
        co_await WaitForSeconds(atkDelay1);

        ++c;
        // Counted from the hit, not from the key press: with the default timing a swing at 5.0
        // hits at 5.1 and sets nextFire to 5.25.
        nextFire = Time::time + attackSpeed;
        if (attackPrefab) {
            GameObject* hit = SpawnAttack(*attackPrefab);
            StatusC* status = Status();
            if (hit && status && status->hiddenStatus.drainTouch > 0) {
                if (auto* bullet = hit->GetComponent<BulletStatusC>()) {
                    bullet->drainHp += status->hiddenStatus.drainTouch;
                }
            }
        }
        --conCombo;

        if (c < static_cast<int>(attackCombo.size())) {
            co_await WaitForSeconds(attackSpeed);
        } else {
            c = 0;
            atkDelay = true;
            co_await WaitForSeconds(std::max(0.f, comboPause));
            atkDelay = false;
        }
        if (conCombo <= 0) {
            break;
        }
    }
    isCasting = false;
    SetCanControl(true);
    isAttacking = false;
}

Coroutine AttackTriggerC::MeleeDash() {
    meleefwd = true;
    co_await WaitForSeconds(kMeleeDashTime);
    meleefwd = false;
}

Coroutine AttackTriggerC::MagicSkill(int skillID) {
    c = 0;
    if (skillID < 0 || skillID >= static_cast<int>(skill.size())) {
        co_return;
    }
    // A copy: the list may be edited while the skill runs.
    const SkillSetting s = skill[skillID];
    StatusC* status = Status();
    int cost = s.manaCost;
    // mpReduce is a percentage off: 30 with a cost of 10 gives 70 * 10 / 100 = 7. Integer division
    // rounds down, and values above 100 make the skill free rather than giving mana back.
    if (status && status->hiddenStatus.mpReduce > 0) {
        cost = std::max(0, 100 - status->hiddenStatus.mpReduce) * cost / 100;
    }
    // A player without StatusC cannot cast at all, which also lets the lines below use status
    // without a test.
    if (!status || status->mana < static_cast<float>(cost)) {
        co_await NextFrame();
        co_return;
    }
    if (!s.sendMsg.empty()) {
        gameObject().SendMessage(s.sendMsg);
    }
    status->mana -= static_cast<float>(cost);

    if (!s.skillAnimation) {
        Log::Error("Please assign skill animation in Skill Animation");
        co_return;
    }
    str = status->addAtk;
    matk = status->addMatk;
    if (status->silence) {
        co_return;
    }

    PlayVoice(sound.magicCastVoice);
    isCasting = true;
    if (s.whileAttack == whileAtk::MeleeFwd) {
        SetCanControl(false);
        meleefwd = true;
    } else if (s.whileAttack == whileAtk::Immobile) {
        SetCanControl(false);
    }
    PlayClip(s.skillAnimation, kSkillLayer, 1);

    if (s.castEffect) {
        castEff = Instantiate(*s.castEffect, transform().position(), transform().rotation(),
                              &transform());
    }
    nextFire = Time::time + s.skillDelay;
    if (ARPGcameraC* rig = Rig()) {
        rig->lockOn = true;
    }
    co_await WaitForSeconds(s.castTime);

    // AimCamera sets lockOn for ray aiming outside of casts too, so only normal aiming releases it
    // here.
    if (aimingType == AimType::Normal) {
        if (ARPGcameraC* rig = Rig()) {
            rig->lockOn = false;
        }
    }

    if (castEff) {
        Destroy(castEff.Get());
    }
    // MagicAttack can get here with a slot that has no prefab, since only Update tests for one;
    // such a skill just plays out.
    if (s.skillPrefab) {
        SpawnAttack(*s.skillPrefab);
    }
    // Recovery time. With the default 0.5 second castTime and 0.3 second skillDelay, isCasting
    // stays set for about 0.8 seconds.
    co_await WaitForSeconds(s.skillDelay);

    isCasting = false;
    meleefwd = false;
    SetCanControl(true);
}

// At zero the skill does not start: the video panel opens, the play buttons go and the timer is
// held until watchVideoReward undoes this. Otherwise a stored count of 3 becomes 2, and a count of
// 1 becomes 0 and shows "Ads".
void AttackTriggerC::MagicAttack(int id) {
    const int count = PlayerPrefs::GetInt(PrefKeys::AttackCount, PrefDefaults::AttackCount);
    if (count <= 0) {
        currentAttackId = id;
        Show(watchVideoPnl, true);
        if (QM) {
            QM->ShowPlayButtons(false);
        }
        PauseTimer(true);
        return;
    }
    PlayerPrefs::SetInt(PrefKeys::AttackCount, count - 1);
    if (AttacksLeft) {
        AttacksLeft->text = count == 1 ? "Ads" : std::to_string(count - 1);
    }
    StartCoroutine(MagicSkill(id));
    StartCoroutine(attackDisabler(id));
}

// Only id 0 gets a button here, and without a hub nothing happens. button and fill are tested
// again after the waits, as either may be gone by then; the fill image is optional.
Coroutine AttackTriggerC::attackDisabler(int id) {
    Ref<Button> button = id == 0 && QM ? QM->SkillButton() : nullptr;
    if (!button) {
        co_return;
    }
    button->interactable = false;
    Ref<Image> fill = button->GetComponent<Image>();
    if (fill) {
        fill->SetFillAmount(0);
    }
    for (int step = 1; step <= kCooldownSteps; ++step) {
        co_await WaitForSeconds(kCooldownTick);
        if (fill) {
            fill->SetFillAmount(static_cast<float>(step) / kCooldownSteps);
        }
    }
    if (button) {
        button->interactable = true;
    }
}

void AttackTriggerC::watchVideo() {}

void AttackTriggerC::watchVideoReward() {
    PlayerPrefs::SetInt(PrefKeys::AttackCount, PlayerPrefs::GetInt(PrefKeys::AttackCount, 0) + 2);
    Show(watchVideoPnl, false);
    if (QM) {
        QM->ShowPlayButtons(true);
    }
    PauseTimer(false);
    UpdateAttacksLeft();
}

void AttackTriggerC::UpdateAttacksLeft() {
    if (!AttacksLeft) {
        return;
    }
    const int count = PlayerPrefs::GetInt(PrefKeys::AttackCount, PrefDefaults::AttackCount);
    AttacksLeft->text = count == 0 ? "Ads" : std::to_string(count);
}

void AttackTriggerC::PauseTimer(bool val) {
    if (QM) {
        QM->HoldTimer(val);
    }
}

// The cry comes before the freeze test, so a frozen player is still heard but gets no knock-back,
// hurt animation or camera shake. A player whose health is at or below zero stays silent.
void AttackTriggerC::Flinch(Vector3 dir) {
    StatusC* status = Status();
    if (sound.hurtVoice && status && status->health > 0) {
        PlayVoice(sound.hurtVoice);
    }
    if (GlobalConditionC::freezePlayer) {
        return;
    }
    knock = dir;
    if (gameObject().activeInHierarchy()) {
        StartCoroutine(KnockBack());
    }
    if (hurt) {
        GameObject* model = mainModel ? mainModel.Get() : &gameObject();
        if (useMecanim) {
            if (auto* animator = model->GetComponentInChildren<Animator>()) {
                animator->Play(hurt->name);
            }
        } else if (auto* legacy = model->GetComponent<Animation>()) {
            if (!legacy->GetState(hurt->name)) {
                legacy->AddClip(hurt, hurt->name);
            }
            legacy->Play(hurt->name);
        }
    }
    if (GameObject* camera = QM ? QM->MainCamera() : nullptr) {
        CameraShake::ShakeOnce(*camera);
    }
    // Gives movement back at once, even when a running swing or skill had taken it away.
    SetCanControl(true);
}

Coroutine AttackTriggerC::KnockBack() {
    flinch = true;
    if (HurtPnl && !HurtPnl->activeSelf()) {
        HurtPnl->SetActive(true);
    }
    co_await WaitForSeconds(kKnockBackTime);
    if (HurtPnl && HurtPnl->activeSelf()) {
        HurtPnl->SetActive(false);
    }
    flinch = false;
}

// 1 gives Immobile, 2 gives WalkFree and other numbers, such as 0 or 7, give MeleeFwd, so no value
// outside the enum is stored.
void AttackTriggerC::WhileAttackSet(int watk) {
    whileAttack = watk == 2   ? whileAtk::WalkFree
                  : watk == 1 ? whileAtk::Immobile
                              : whileAtk::MeleeFwd;
}

// Goes straight to the Animator whatever useMecanim says. Control is taken even without a clip and
// is not returned here; in this class AttackCombo, MagicSkill and Flinch give it back.
void AttackTriggerC::specialAttack() {
    if (specialAttackAnimation) {
        GameObject* model = mainModel ? mainModel.Get() : &gameObject();
        if (auto* animator = model->GetComponentInChildren<Animator>()) {
            animator->Play(specialAttackAnimation->name);
        }
    }
    SetCanControl(false);
}

}  // namespace tf

TF_ENGINE_STATIC(tf::AttackTriggerC::ins)
