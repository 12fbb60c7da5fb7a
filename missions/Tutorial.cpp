/*
 * Reveals the controls step by step: Start hides every step's object and opens step 0, then each
 * Next advances x and either shows that step or ends the tutorial. Objects revealed by earlier
 * steps stay visible; only their hand and text are hidden. Finishing and skipping both save the
 * done flag before the scene load is asked for.
 */
#include "missions/Tutorial.h"

#include "game_flow/PrefKeys.h"
#include "missions/QuestManager.h"
#include "prefs/PlayerPrefs.h"
#include "scene/SceneManager.h"

namespace tf {

void Tutorial::Start() {
    QuestManager* quest = QuestManager::ins.Get();
    if (quest && quest->pauseBtn) {
        quest->pauseBtn->gameObject().SetActive(false);
    }
    for (const BtnsInfo& step : ins) {
        Show(step.Obj, false);
    }
    if (quest) {
        GameObject* shark = quest->ActivePlayer();
        if (shark) {
            shark->SetActive(true);
            if (!quest->Quest.empty() && quest->Quest[0].Level) {
                // The first mission's start; the shark keeps its heading.
                shark->transform().SetPosition(quest->Quest[0].Level->transform().position());
            }
        }
    }
    ShowStep(0);
}

void Tutorial::ShowStep(int a) {
    // An index outside the list is ignored, so with no steps Start reveals nothing.
    if (a < 0 || a >= static_cast<int>(ins.size())) {
        return;
    }
    if (a > 0) {
        Show(ins[a - 1].animatedHand, false);
        Show(ins[a - 1].infoTxt, false);
        Show(InfoPnl, false);
    }
    Show(ins[a].Obj, true);
    Show(ins[a].animatedHand, true);
    Show(ins[a].infoTxt, true);
    Show(InfoPnl, true);
    Show(Nextbtn, true);
}

void Tutorial::Next() {
    // With three steps, the first two presses show steps 1 and 2; the third makes x 3 and ends the
    // tutorial.
    x += 1;
    Show(Nextbtn, false);
    if (x < static_cast<int>(ins.size())) {
        ShowStep(x);
        return;
    }
    gameObject().SetActive(false);
    if (!ins.empty()) {
        Show(ins.back().animatedHand, false);
        Show(ins.back().infoTxt, false);
    }
    Time::timeScale = 1;
    Finish();
}

void Tutorial::SkipTutorial() {
    Finish();
}

void Tutorial::Finish() {
    PlayerPrefs::SetInt(PrefKeys::Tutorial, 1);
    SceneManager::LoadScene("Loading");
}

void Tutorial::Reflect(TypeBuilder<Tutorial>& t) {
    TF_FIELD(t, ins);
    TF_FIELD(t, x);
    TF_FIELD(t, InfoPnl);
    TF_FIELD(t, Nextbtn);
    TF_FIELD(t, DialoguesPnl);
    TF_FIELD(t, DialogueBox);
    TF_FIELD(t, dialogue);
    TF_FIELD(t, Discription);
    t.Op("Next", &Tutorial::Next);
    t.Op("SkipTutorial", &Tutorial::SkipTutorial);
}
TF_REGISTER(Tutorial)

}  // namespace tf
