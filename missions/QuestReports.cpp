// The mission controller's side of the MissionHub door: every report from
// the status rules, hit rules, vehicles, props and creatures lands here and
// is counted by the rules of the mission being played.
#include "anim/Animator.h"
#include "core/Core.h"
#include "missions/GamePlay.h"
#include "missions/KillFilter.h"
#include "missions/MissionRules.h"
#include "missions/QuestManager.h"
#include "physics/CharacterController.h"
#include "player/FollowPlayer.h"
#include "ui/Button.h"

namespace tf {

namespace {

// The first component of the named reflected kind at or below root, active
// or not.
Behaviour* FindBehaviourOfKind(const GameObject& root, std::string_view kind) {
    // A component that is not a Behaviour fails the cast, and the search goes on into the
    // children. Parents come before children, so with several matches the sibling order decides
    // which is returned.
    if (auto* b = dynamic_cast<Behaviour*>(root.GetComponent(kind))) {
        return b;
    }
    for (const Transform* child : root.transform().children()) {
        if (Behaviour* b = FindBehaviourOfKind(child->gameObject(), kind)) {
            return b;
        }
    }
    return nullptr;
}

}  // namespace

// The filter decides only whether the kill counts towards enemyDead and sets off its effects.
// Score and experience are added for rejected victims too. The progress check comes last so that
// it sees the new totals.
void QuestManager::ReportKill(const KillReport& kill) {
    GameObject& victim = kill.victim;
    if (KillFilter::Accepts(currentQuest, victim.name)) {
        enemyDead += 1;
        MissionRules::ForEachKillEffect(currentQuest, victim.name, [&](KillEffect effect) {
            switch (effect) {
                case KillEffect::DropCollider:
                    if (auto* box = dynamic_cast<Behaviour*>(victim.GetComponent("BoxCollider"))) {
                        box->SetEnabled(false);
                    }
                    break;
                case KillEffect::SayEnemyDead:
                    Log::Info("Enemy Dead");
                    break;
                case KillEffect::WakeLevel: {
                    GameObject* level = PlayedLevel();
                    // An empty name means this kill wakes nothing. The search may find no match,
                    // and Enable is then handed null.
                    if (!kill.wakes.empty() && level) {
                        Enable(FindBehaviourOfKind(*level, kill.wakes));
                    }
                    break;
                }
            }
        });
    }
    currentScore += kill.score;
    GainExp(kill.exp);
    CheckQuestProgress();
}

bool QuestManager::ReportWreck(const WreckReport& wreck) {
    // The rule is null when the mission does not count this wreck. Experience, score and the
    // progress check follow either way, and the return value tells the caller whether it counted.
    const WreckRule* rule =
        MissionRules::CountingWreck(currentQuest, wreck.kind, wreck.marked, wreck.object.name);
    if (rule) {
        objectDestroyed += 1;
        switch (rule->effect) {
            case WreckEffect::None:
                break;
            case WreckEffect::FreeCaptive:
                if (auto* captive = wreck.object.GetComponentInChildren<FollowPlayer>(true)) {
                    // The controller is looked up while the captive still hangs below the wreck.
                    // After SetParent(nullptr) a search from the wreck would no longer reach a
                    // controller on the captive.
                    Enable(wreck.object.GetComponentInChildren<CharacterController>(true));
                    captive->SetEnabled(true);
                    captive->transform().SetParent(nullptr);
                }
                break;
            case WreckEffect::FreeLevelFriend: {
                GameObject* level = PlayedLevel();
                // The friend is whatever stands first below the level root, so reordering the
                // level's children changes who is freed. The count guards GetChild(0) on a
                // childless level.
                if (level && level->transform().childCount() > 0) {
                    GameObject& friendGo = level->transform().GetChild(0)->gameObject();
                    Enable(friendGo.GetComponent<CharacterController>());
                    Enable(friendGo.GetComponent<FollowPlayer>());
                }
                break;
            }
        }
    }
    GainExp(wreck.exp);
    currentScore += wreck.score;
    CheckQuestProgress();
    return rule != nullptr;
}

void QuestManager::ReportEat(GameObject&, int score, int exp) {
    eatCount += 1;
    currentScore += score;
    GainExp(exp);
    CheckQuestProgress();
}

void QuestManager::ReportCheckpoint(GameObject&) {
    checkPoints += 1;
    CheckQuestProgress();
}

bool QuestManager::ReportHazard(GameObject& hazard) {
    if (!MissionRules::HazardIsCheckpoint(currentQuest)) {
        return false;
    }
    ReportCheckpoint(hazard);
    return true;
}

void QuestManager::ReportSmash(int gain) {
    currentScore += gain;
    CheckQuestProgress();
}

void QuestManager::AddScore(int points) {
    // Unlike ReportSmash, this adds points without running the progress check.
    currentScore += points;
}

void QuestManager::ReportPlayerDeath(bool failsMission) {
    if (pauseBtn) {
        pauseBtn->interactable = false;
    }
    // The pause button is locked on every reported death, but a mission already completed is not
    // failed by a later one.
    if (failsMission && !isCompleted) {
        QuestFail();
    }
}

void QuestManager::ShowPlayButtons(bool shown) {
    Show(GameBtns, shown);
    Show(mapPnl, shown);
    TagPlayer(shown);
}

void QuestManager::HoldTimer(bool held) {
    pauseTime = held;
}

GameObject* QuestManager::MainCamera() const {
    return MainCam.Get();
}

Button* QuestManager::SkillButton() const {
    return EnergyBallAttackBtn.Get();
}

Transform* QuestManager::PopupTemplate() const {
    const GameObject* shark = ActivePlayer();
    const GamePlay* rules = shark ? shark->GetComponentInChildren<GamePlay>(true) : nullptr;
    // The shared instance stands in only when the active player has no GamePlay. If the player's
    // own one has no prefab set, the result is null.
    if (!rules) {
        rules = GamePlay::ins.Get();
    }
    return rules ? rules->PopUpsPrefab.Get() : nullptr;
}

bool QuestManager::MissionHasEats() const {
    const Quests* mission = CurrentMission();
    return mission && mission->EatsInLevel > 0;
}

std::span<const Ref<GameObject>> QuestManager::CreatureTemplates() const {
    // With 3 missions, index 2 passes and 3 does not; past the end the templates are given out
    // only in free mode. The returned span views Fishes without owning it.
    const bool missionChosen = currentQuest < static_cast<int>(Quest.size());
    if (!missionChosen && !isFreeModeActive) {
        return {};
    }
    return Fishes;
}

bool QuestManager::ArmsSpawnedInsects() const {
    return MissionRules::SpawnedInsectsSting(currentQuest);
}

}  // namespace tf
