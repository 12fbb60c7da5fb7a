#pragma once

#include <string>
#include <vector>

#include "anim/AnimationClip.h"
#include "core/Core.h"
#include "player/StatusTypes.h"

namespace tf {

class HealthBarCanvasC;
class MissionHub;

// Hit points, mana, attack and defence, level and experience, elements and
// abnormal states of a fighting character (every shark and every creature
// that can be hurt), and the rules every hit, heal, death and experience gain
// goes through. A creature tagged "Enemy" reports its death to the mission
// controller; the player's death fails the mission.
class StatusC : public Behaviour {
public:
    TF_COMPONENT(StatusC, Behaviour)

    std::string characterName;
    int characterId = 0;
    int level = 1;
    int atk = 0;
    int def = 0;
    int matk = 0;
    int mdef = 0;
    int exp = 0;
    int maxExp = 100;
    int maxHealth = 0;
    int health = 0;
    int maxMana = 100;
    float mana = 100;
    int statusPoint = 0;
    int skillPoint = 0;
    bool dead = false;
    bool immortal = false;
    bool temp = false;
    Ref<MissionHub> Quest;  // the mission controller reported into
    Ref<GameObject> player;
    std::string popDamage;
    Ref<Transform> Popup;
    Ref<GameObject> mainModel;
    int addAtk = 0;
    int addDef = 0;
    int addMatk = 0;
    int addMdef = 0;
    Ref<GameObject> deathBody;
    Ref<AnimationClip> DeathAnimation;
    std::string spawnPointName;
    int buffAtk = 0;
    int buffDef = 0;
    int buffMatk = 0;
    int buffMdef = 0;
    int weaponAtk = 0;
    int weaponMatk = 0;
    bool poison = false;
    bool iced = false;
    bool silence = false;
    bool web = false;
    bool stun = false;
    bool freeze = false;
    bool dodge = false;
    bool brave = false;
    bool barrier = false;
    bool mbarrier = false;
    bool faith = false;
    Ref<GameObject> poisonEffect;
    Ref<GameObject> silenceEffect;
    Ref<GameObject> stunEffect;
    Ref<GameObject> webbedUpEffect;
    Ref<AnimationClip> stunAnimation;
    Ref<AnimationClip> webbedUpAnimation;
    Ref<AnimationClip> icedUpAnimation;
    // Indexed by Elementala; every character carries all five rows.
    std::vector<elem> elementEffective = DefaultElements();
    Resist statusResist;
    Resist eqResist;
    Resist totalResist;
    HiddenStat hiddenStatus;
    bool useMecanim = false;
    std::string sendMsgWhenDead;
    // The reflected kind of behaviour that a spider's death in mission 7
    // switches on inside that mission's level ("" for none).
    std::string spiderKillBehaviour;

    // Damage rules. Each returns the text the damage popup shows.
    std::string OnDamage(int amount, int element);
    std::string OnMagicDamage(int amount, int element);
    void Heal(int hp, int mp);
    void Death();
    // A dead creature sinks (or falls) towards the sea floor; one without a
    // death animation of its own rolls belly-up on the way.
    Coroutine Sink(bool rollOver);
    static constexpr float kSinkTime = 2;
    static constexpr float kSinkSpeed = 1.2f;  // units per second

    // Experience and levels (the player's status).
    void gainEXP(int gain);
    Coroutine LevelUp(int remainingEXP);

    // Effective attack values, capped pools and summed resistances.
    void CalculateStatus();

    // Abnormal states; ApplyAbnormalStat starts the matching sequence.
    void ApplyAbnormalStat(int statId, float dur);
    Coroutine OnPoison(int hurtTime);
    Coroutine OnSilence(float dur);
    Coroutine OnStun(float dur);
    Coroutine OnWebbedUp(float dur);
    Coroutine OnIced(int hurtTime);

    // Buffs; ApplyBuff starts the matching sequence.
    void ApplyBuff(int statId, float dur, int amount);
    Coroutine OnBarrier(int amount, float dur);
    Coroutine OnMagicBarrier(int amount, float dur);
    Coroutine OnBrave(int amount, float dur);
    Coroutine OnFaith(int amount, float dur);

    void Start() override;
    void OnDisable() override;

    // The five element rows a new status starts with.
    static std::vector<elem> DefaultElements();

private:
    std::string ApplyHit(int amount, int element, int defence, bool magic);
    int Effectiveness(int element) const;
    // Whether an abnormal state gets through a resistance in percent.
    static bool Afflicts(int resistance);
    MissionHub* Controller() const;
    // Where floating texts come from: the mission controller's popup template.
    Transform* PopupTemplate() const;
    HealthBarCanvasC* Hud() const;
    // A copy of the popup template at this object's pose showing text in green.
    void ShowPopup(const Transform& popupTemplate, const std::string& text);
    // Attaches a copy of an effect to this object; null without an effect.
    GameObject* AttachEffect(const Ref<GameObject>& effect);
    // Plays a state's clip through the state machine driver or on layer 25
    // of the model's legacy player.
    void PlayStateClip(const Ref<AnimationClip>& clip);
    void StopStateClip(const Ref<AnimationClip>& clip);
    Coroutine TimedBuff(bool StatusC::*flag, int StatusC::*bonus, int amount, float dur);
    void EnemyDeath(MissionHub* quest);
};

}  // namespace tf
