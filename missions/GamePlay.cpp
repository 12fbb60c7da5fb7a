/*
 * Turns the player's trigger contacts into mission progress. OnTriggerEnter offers each contact to
 * four Touch methods, which test its tag or name and the mission state, then update the
 * QuestManager and start timed sequences. A checkpoint or rescue counts at the touch, while an eat
 * counts when its EffectSequence ends, through FinishEat. eatsInProgress_ holds the number of eats
 * still running, which lets StopEffects finish them after it has stopped the coroutines. Update
 * separately switches the water effects by the player's height.
 */
#include "missions/GamePlay.h"

#include <string>

#include "anim/Animator.h"
#include "kits/MapMarker.h"
#include "missions/ActiveNextCP.h"
#include "missions/QuestManager.h"
#include "physics/BoxCollider.h"
#include "physics/CapsuleCollider.h"
#include "physics/CharacterController.h"
#include "physics/Collider.h"
#include "player/AttackTriggerC.h"
#include "player/CharacterMotorC.h"
#include "player/FollowPlayer.h"
#include "world/MyPatrollingAIScript.h"
#include "world/PatrollingAiC.h"

namespace tf {

namespace {

// Takes a touched object off the minimap, when a marker sits in it.
void HideMarker(GameObject& go) {
    if (auto* marker = go.GetComponentInChildren<MapMarker>(true)) {
        marker->hide();
    }
}

}  // namespace

void GamePlay::Start() {
    // OnTriggerEnter ignores every contact while this reference is empty.
    questManager = QuestManager::ins;
    ins = this;
    Time::timeScale = 1;
    if (!Player) {
        if (auto* attacker = GetComponentInParent<AttackTriggerC>()) {
            Player = &attacker->gameObject();
        }
    }
    if (!UnderWaterEffect && questManager && questManager->MainCam &&
        questManager->MainCam->transform().childCount() > 0) {
        UnderWaterEffect = &questManager->MainCam->transform().GetChild(0)->gameObject();
    }
}

void GamePlay::Update() {
    if (!UnderWaterEffect || !Player) {
        return;
    }
    const float height = Player->transform().position().y;
    // The effect's own active state remembers the last side, so objects are switched only on a
    // crossing. At height 18 an active underwater effect goes off; at exactly 17.5 the shark still
    // counts as underwater.
    if (height > kWaterLevel && UnderWaterEffect->activeSelf()) {
        UnderWaterEffect->SetActive(false);
        Show(OutWaterEffect, true);
    } else if (!UnderWaterEffect->activeSelf() && height <= kWaterLevel) {
        UnderWaterEffect->SetActive(true);
        Show(OutWaterEffect, false);
    }
}

// Also called when just the component is disabled; the object is then still active and the count
// must stay.
void GamePlay::OnDisable() {
    // Sequences end with a deactivated object, eats in progress with them.
    if (!gameObject().activeInHierarchy()) {
        eatsInProgress_ = 0;
    }
}

void GamePlay::OnTriggerEnter(Collider& other) {
    if (!questManager) {
        return;
    }
    // More than one rule may apply to the same contact.
    TouchCheckpoint(other);
    TouchFish(other);
    TouchFriend(other);
    TouchDolphin(other);
}

void GamePlay::TouchCheckpoint(Collider& other) {
    QuestManager& q = *questManager;
    GameObject& cp = other.gameObject();
    // A contact refused here leaves the checkpoint as it is, collider included, so a later touch
    // can still count.
    if (!cp.CompareTag("CheckPoint") || IsShown(q.RevivePanel) || IsShown(q.ResetTimePnl) ||
        q.Failed || !q.OkPressed) {
        return;
    }
    // Switched off before counting, so one checkpoint can't be counted twice in a row. For
    // missions 11, 22 and 31, PairSequence switches it on again.
    other.SetEnabled(false);
    HideMarker(cp);
    q.checkPoints += 1;
    switch (q.currentQuest) {
        case 3:
            // A chain: the next checkpoint shows up, this one stays.
            if (auto* chain = cp.GetComponent<ActiveNextCP>()) {
                chain->ActiveNext();
            }
            // An earlier sequence may still be waiting to hide HitParticles; left running, it
            // would cut the new one-second display short.
            StopEffects();
            StartCoroutine(EffectSequence(HitParticles, 1, false));
            break;
        case 11:
        case 22:
        case 31:
            // Checkpoints that come back: the ring is passed again later.
            StopEffects();
            StartCoroutine(PairSequence(HitParticles, &cp, 4));
            break;
        default:
            // The coroutine belongs to this component, so deactivating the checkpoint below
            // doesn't end it.
            StartCoroutine(EffectSequence(HitParticles, 1, false));
            cp.SetActive(false);
            break;
    }
    // Comes after the count is raised and after StopEffects has reported any interrupted eats, so
    // the check sees both.
    q.CheckQuestProgress();
}

void GamePlay::TouchFish(Collider& other) {
    QuestManager& q = *questManager;
    GameObject& fish = other.gameObject();
    const Quests* mission = q.CurrentMission();
    // Fish are food only in missions with an eat target, once OK has been pressed and the tutorial
    // panel is gone.
    if (!fish.CompareTag("Fish") || !mission || mission->EatsInLevel <= 0 ||
        IsShown(q.TutorialPnl) || !q.OkPressed) {
        return;
    }
    auto* wanderer = fish.GetComponent<MyPatrollingAIScript>();
    if (!wanderer) {
        return;
    }
    Show(wanderer->GlowEffect, false);
    if (Player) {
        if (auto* anim = Player->GetComponent<Animator>()) {
            anim->Play("Eat");
        }
    }
    // The components that drive the fish go off before it is placed, so they don't carry it out of
    // the mouth.
    wanderer->SetEnabled(false);
    Disable(fish.GetComponent<CharacterMotorC>());
    Disable(fish.GetComponent<CharacterController>());
    // Held small in the mouth until it is gone.
    if (FoodInMouth) {
        fish.transform().SetPosition(FoodInMouth->position());
        fish.transform().SetRotation(FoodInMouth->rotation());
    }
    fish.transform().SetLocalScale(Vector3{0.1f, 0.1f, 0.1f});
    if (FoodInMouth) {
        fish.transform().SetParent(FoodInMouth.Get());
    }
    // The sequence takes 4 + 0.5 = 4.5 seconds, the same as kEatenLifetime, so the fish disappears
    // about when its eat is counted. Without BloodEffect no sequence starts and no eat is
    // reported.
    if (BloodEffect) {
        StartCoroutine(EffectSequence(&BloodEffect->gameObject(), 4, true));
    }
    Destroy(&fish, kEatenLifetime);
}

void GamePlay::TouchFriend(Collider& other) {
    QuestManager& q = *questManager;
    GameObject& friendGo = other.gameObject();
    if (q.currentQuest != 5 || !friendGo.CompareTag("Friend")) {
        return;
    }
    HideMarker(friendGo);
    Disable(friendGo.GetComponent<CapsuleCollider>());
    auto* follow = friendGo.GetComponent<FollowPlayer>();
    // An enabled FollowPlayer means this friend was already freed, so touching it again adds
    // neither count nor score.
    if (follow && !follow->enabled()) {
        q.checkPoints += 1;
        follow->SetEnabled(true);
        q.currentScore += Random::Range(30, 50);
        q.CheckQuestProgress();
        StartCoroutine(EffectSequence(HitParticles, 1, false));
    }
}

void GamePlay::TouchDolphin(Collider& other) {
    QuestManager& q = *questManager;
    GameObject& dolphin = other.gameObject();
    // The name only has to contain the word, so "Dolphin (2)" matches as well.
    if (q.currentQuest != 13 || dolphin.name.find("Dolphin") == std::string::npos) {
        return;
    }
    auto* companion = dolphin.GetComponent<PatrollingAiC>();
    // An enabled companion has been rescued before; returning here leaves its marker and the
    // counters alone.
    if (!companion || companion->enabled()) {
        return;
    }
    HideMarker(dolphin);
    q.checkPoints += 1;
    Disable(dolphin.GetComponent<BoxCollider>());
    // Both values are set before the component is enabled, so it starts out with them.
    companion->moveDuration = 25;
    companion->runSpeed = 5;
    companion->SetEnabled(true);
    Show(companion->Target, false);
    StartCoroutine(EffectSequence(HitParticles, 1, false));
    q.currentScore += Random::Range(30, 40);
    q.CheckQuestProgress();
}

// Runs in two waits: the effect shows for the given seconds, then half a second passes with it
// hidden. With eating set, the close-up lasts through both, and only then is the eat reported.
Coroutine GamePlay::EffectSequence(Ref<GameObject> effect, float seconds, bool eating) {
    Ref<QuestManager> q = questManager;
    if (eating) {
        ++eatsInProgress_;
    }
    // The close-up keeps the game's canvas (counter, score, controls) on
    // screen; only the minimap, which reads the main view, goes.
    if (eating && q) {
        Show(q->mapPnl, false);
        Show(q->MainCam, false);
        Show(OtherCam, true);
    }
    Show(effect, true);
    co_await WaitForSeconds(seconds);
    Show(effect, false);
    co_await WaitForSeconds(0.5f);
    if (eating) {
        // Lowered before FinishEat, so a StopEffects call from here on can't finish the same eat
        // again.
        --eatsInProgress_;
        FinishEat();
    }
}

// Called at the normal end of an eat and, from StopEffects, for each interrupted one; each call
// restores the main view and reports one eat with freshly drawn score and experience.
void GamePlay::FinishEat() {
    QuestManager* q = questManager.Get();
    if (!q) {
        return;
    }
    Show(q->MainCam, true);
    Show(OtherCam, false);
    Show(q->mapPnl, true);
    const int score = Random::Range(25, 50);
    const int exp = Random::Range(25, 50);
    q->ReportEat(gameObject(), score, exp);
}

void GamePlay::StopEffects() {
    // A checkpoint that cuts an eat short still leaves the creature eaten:
    // the eat is counted at once and the main view comes back, rather than
    // leaving the close-up camera on with the game's canvas hidden.
    const int interrupted = eatsInProgress_;
    // The stopped coroutines never reach their own decrement, so the count is cleared here and the
    // saved copy drives the loop below.
    eatsInProgress_ = 0;
    StopAllCoroutines();
    // A stopped sequence can no longer hide the blood itself. HitParticles needs no such step,
    // because both callers start a new sequence on it right afterwards.
    if (interrupted > 0 && BloodEffect) {
        BloodEffect->gameObject().SetActive(false);
    }
    for (int i = 0; i < interrupted; ++i) {
        FinishEat();
    }
}

Coroutine GamePlay::PairSequence(Ref<GameObject> first, Ref<GameObject> second, float seconds) {
    Log::Info(std::string(first ? first->name : "") + "  -  " +
              std::string(second ? second->name : ""));
    Show(first, true);
    Show(second, false);
    co_await WaitForSeconds(seconds);
    Show(first, false);
    Show(second, true);
    // Tested again because the object may have gone during the wait.
    if (second) {
        if (auto* col = second->GetComponent<Collider>()) {
            // TouchCheckpoint switched this collider off; the returning ring couldn't be touched
            // without it.
            col->SetEnabled(true);
        }
    }
}

void GamePlay::Reflect(TypeBuilder<GamePlay>& t) {
    TF_FIELD(t, questManager);
    TF_FIELD(t, Player);
    TF_FIELD(t, OtherCam);
    TF_FIELD(t, BloodEffect);
    TF_FIELD(t, HitParticles);
    TF_FIELD(t, FoodInMouth);
    TF_FIELD(t, UnderWaterEffect);
    TF_FIELD(t, OutWaterEffect);
    TF_FIELD(t, AttackAnim);
    TF_FIELD(t, PopUpsPrefab);
}
TF_REGISTER(GamePlay)

}  // namespace tf

TF_ENGINE_STATIC(tf::GamePlay::ins)
