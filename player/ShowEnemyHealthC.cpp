/*
 * Shows a creature's bar for a limited time: GetHP stores the creature and restarts the timer,
 * Update counts the time and reads the hit points again, and OnGUI draws from the stored fields.
 * The maximum stays as GetHP received it.
 */
#include "player/ShowEnemyHealthC.h"

#include "player/StatusC.h"

namespace tf {

void ShowEnemyHealthC::Reflect(TypeBuilder<ShowEnemyHealthC>& t) {
    TF_FIELD(t, enemyName);
    TF_FIELD(t, duration);
    TF_FIELD(t, show);
    TF_FIELD(t, borderWidth);
    TF_FIELD(t, borderHeigh);
    TF_FIELD(t, hpBarHeight);
    TF_FIELD(t, hpBarY);
    TF_FIELD(t, centreX);
    TF_FIELD(t, top);
    TF_FIELD(t, barMultiply);
    TF_FIELD(t, hpBarWidth);
    TF_FIELD(t, textStyle);
    TF_FIELD(t, maxHp);
    TF_FIELD(t, hp);
    TF_FIELD(t, wait);
    TF_FIELD(t, target);
    t.Op("GetHP", &ShowEnemyHealthC::GetHP);
}
TF_REGISTER(ShowEnemyHealthC)

void ShowEnemyHealthC::Start() {
    hpBarWidth = barMultiply * 100;
}

void ShowEnemyHealthC::GetHP(int mhealth, GameObject* mon, const std::string& monName) {
    maxHp = mhealth;
    target = mon;
    enemyName = monName;
    // Another hit starts the full duration again, even on the same creature.
    wait = 0;
    show = true;
}

void ShowEnemyHealthC::Update() {
    if (!show) {
        return;
    }
    if (wait >= duration) {
        show = false;
        return;
    }
    wait += Time::deltaTime;
    const StatusC* status = target ? target->GetComponent<StatusC>() : nullptr;
    // A target that is gone or has no status reads as zero, so the bar empties while the name
    // stays until time runs out.
    hp = status ? status->health : 0;
}

void ShowEnemyHealthC::OnGUI(Gui& gui) {
    if (!show) {
        return;
    }
    const float c = centreX >= 0 ? centreX : static_cast<float>(Screen::width / 2);
    const float left = c - static_cast<float>(borderWidth) / 2;
    // A creature without hit points to lose shows an empty bar.
    const int percent = maxHp != 0 ? hp * 100 / maxHp : 0;
    if (border) {
        gui.DrawTexture(
            Rect{left, top, static_cast<float>(borderWidth), static_cast<float>(borderHeigh)},
            border);
    }
    if (hpBar) {
        // The percentage is whole: 45 of 120 points give 37, drawn 66.6 pixels wide at 1.8 per
        // percent.
        gui.DrawTexture(Rect{left, top, barMultiply * static_cast<float>(percent),
                             static_cast<float>(hpBarHeight)},
                        hpBar);
    }
    // The name is centred on c in a box as wide as a full bar, whatever the fill.
    gui.Label(Rect{c - hpBarWidth / 2, hpBarY, hpBarWidth, static_cast<float>(hpBarHeight)},
              enemyName, textStyle);
}

}  // namespace tf
