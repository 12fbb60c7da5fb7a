#pragma once

#include <string>
#include <vector>

#include "anim/AnimationClip.h"
#include "audio/AudioClip.h"
#include "core/Core.h"
#include "ui/Sprite.h"
#include "ui/Text.h"

namespace tf {

class MissionHub;
class ARPGcameraC;
class StatusC;
class CharacterMotorC;

// What the shark may do while a swing or skill runs.
enum class whileAtk : int { MeleeFwd = 0, Immobile = 1, WalkFree = 2 };
TF_ENUM_NAMES(whileAtk, "MeleeFwd", "Immobile", "WalkFree")

// Normal: attacks leave along the camera's aim; Raycast: the attack point
// keeps its own orientation and the camera zooms on cameraZoomPoint.
enum class AimType : int { Normal = 0, Raycast = 1 };
TF_ENUM_NAMES(AimType, "Normal", "Raycast")

// The shark's voices: one per combo swing, the cast shout and the hurt cry.
struct AtkSound {
    TF_RECORD(AtkSound)
    std::vector<Ref<AudioClip>> attackComboVoice = std::vector<Ref<AudioClip>>(3);
    Ref<AudioClip> magicCastVoice;
    Ref<AudioClip> hurtVoice;
};

// One skill: the projectile it throws, its animation, cost and timing.
struct SkillSetting {
    TF_RECORD(SkillSetting)
    std::string skillName;
    Ref<Sprite> icon;
    Ref<Transform> skillPrefab;
    Ref<Transform> AttackPoint;
    Ref<AnimationClip> skillAnimation;
    int manaCost = 10;
    float castTime = 0.5f;
    float skillDelay = 0.3f;
    std::string description;
    Ref<GameObject> castEffect;
    std::string sendMsg;  // sent to the shark's own components when the skill starts
    whileAtk whileAttack = whileAtk::Immobile;
};

// The shark's attack controller: reads the attack keys and the special-attack
// buttons, plays the swings and skills, spawns the damage-carrying objects at
// the attack point, keeps the stored special-attack count, and reacts to
// being hit (hurt cry, hurt animation, hurt overlay, camera shake).
class AttackTriggerC : public Behaviour {
public:
    TF_COMPONENT(AttackTriggerC, Behaviour)

    // The last controller created.
    static inline Ref<AttackTriggerC> ins;

    Ref<GameObject> mainModel;
    Ref<MissionHub> QM;
    Ref<Behaviour> gameplay;  // the shark's GamePlay trigger rules
    Ref<Transform> attackPoint;
    Ref<Transform> cameraZoomPoint;
    Ref<Transform> attackPrefab;
    bool useMecanim = false;
    whileAtk whileAttack = whileAtk::MeleeFwd;
    AimType aimingType = AimType::Normal;
    bool atkDelay = false;
    bool freeze = false;
    int skillIconSize = 80;
    bool trig = false;
    float attackSpeed = 0.15f;
    float nextFire = 0;
    float atkDelay1 = 0.1f;
    std::vector<Ref<AnimationClip>> attackCombo = std::vector<Ref<AnimationClip>>(3);
    float attackAnimationSpeed = 1;
    std::vector<SkillSetting> skill = std::vector<SkillSetting>(3);
    Ref<GameObject> SpecialAttack;
    bool isAttacking = false;
    Ref<AnimationClip> hurt;
    Ref<AnimationClip> specialAttackAnimation;
    bool meleefwd = false;
    bool callMade = false;
    bool isCasting = false;
    int c = 0;
    int conCombo = 0;
    Ref<Transform> Maincam;
    Ref<GameObject> MaincamPrefab;
    Ref<GameObject> attackPointPrefab;
    int str = 0;
    int matk = 0;
    Ref<Sprite> aimIcon;
    int aimIconSize = 40;
    Ref<Sprite> braveIcon;
    Ref<Sprite> barrierIcon;
    Ref<Sprite> faithIcon;
    Ref<Sprite> magicBarrierIcon;
    bool flinch = false;
    int skillEquip = 0;
    Vector3 knock{0, 0, 0};
    AtkSound sound;
    Ref<GameObject> pet;
    Ref<GameObject> castEff;
    int currentAttackId = 0;
    Ref<GameObject> HurtPnl;
    Ref<Text> AttacksLeft;
    Ref<GameObject> watchVideoPnl;

    void Awake() override;
    void Update() override;

    // The shark was hit from direction dir.
    void Flinch(Vector3 dir);
    void WhileAttackSet(int watk);
    void specialAttack();
    // A special-attack button: spends one stored attack, or offers a video
    // for more when none are left.
    void MagicAttack(int id);
    void watchVideo();
    // Two more special attacks after the offered video was watched.
    void watchVideoReward();
    void UpdateAttacksLeft();
    void PauseTimer(bool val);

    Coroutine AttackCombo();
    Coroutine MeleeDash();
    Coroutine MagicSkill(int skillID);
    Coroutine KnockBack();
    Coroutine attackDisabler(int id);

    // An animation driver on the shark's object announces itself: its player
    // and model default to the shark and the controller's model, and the
    // controller animates through its path from now on.
    static AttackTriggerC* AnnounceAnimationDriver(Component& driver, Ref<GameObject>& player,
                                                   Ref<GameObject>& mainModel, bool mecanim);

private:
    StatusC* Status() const;
    // The orbit camera rig on Maincam, or null.
    ARPGcameraC* Rig() const;
    // Points the camera rig at the shark (or its zoom point when aiming by ray).
    void AimCamera();
    CharacterMotorC* Motor() const;
    void SetCanControl(bool value) const;
    void PlayVoice(const Ref<AudioClip>& clip) const;
    // Plays a clip by name on the model's state machine, or on the model's
    // legacy clip player on the given layer at the given speed.
    void PlayClip(const Ref<AnimationClip>& clip, int layer, float speed) const;
    // A copy of an attack template at the attack point, armed with the
    // shark's attack values.
    GameObject* SpawnAttack(const Transform& prefab);
};

}  // namespace tf
