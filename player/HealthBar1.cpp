/*
 * Update spots hits by comparing the status's health with the value it saw last, then eases the
 * fill towards the current share of health. The status is looked up among the parents on each
 * call, so no reference to it is kept.
 */
#include "player/HealthBar1.h"

#include <algorithm>

#include "player/StatusC.h"

namespace tf {

void HealthBar1::Reflect(TypeBuilder<HealthBar1>& t) {
    TF_FIELD(t, NameText);
    TF_FIELD(t, _healthSlider);
    TF_FIELD(t, _currentHealth);
    TF_FIELD(t, _maxHealth);
}
TF_REGISTER(HealthBar1)

StatusC* HealthBar1::Status() const {
    return GetComponentInParent<StatusC>();
}

void HealthBar1::Start() {
    StatusC* stat = Status();
    if (!stat) {
        return;
    }
    // Read once; the fill is measured against this value from here on.
    _maxHealth = static_cast<float>(stat->maxHealth);
    // The creature's own name reads better than its object's ("Diver_1").
    if (NameText) {
        NameText->text =
            stat->characterName.empty() ? stat->gameObject().name : stat->characterName;
    }
}

void HealthBar1::ShowCanvas(bool on) {
    if (Canvas* canvas = GetComponent<Canvas>(); canvas && canvas->enabled() != on) {
        canvas->SetEnabled(on);
    }
}

void HealthBar1::Update() {
    StatusC* stat = Status();
    if (!stat) {
        return;
    }
    if (stat->health != seenHealth_) {
        // The initial -1 means nothing has been seen yet, so the first update records the health
        // without taking it for a hit. Healing does not show the bar either.
        if (seenHealth_ >= 0 && stat->health < seenHealth_) {
            ShowCanvas(stat->health > 0);
        }
        seenHealth_ = stat->health;
    }
    // _maxHealth is still 0 if Start found no status, so this also guards the division below.
    if (stat->health >= stat->maxHealth || _maxHealth <= 0) {
        return;
    }
    _currentHealth = stat->health;
    if (_healthSlider) {
        const float fill = _healthSlider->fillAmount();
        const float goal = static_cast<float>(stat->health) / _maxHealth;
        // Covers part of the gap per update: at a fixed step of 0.02 that is 5 percent, so a fill
        // of 1 heading for 0.5 goes to 0.975 first. The cap of 1 prevents overshooting.
        _healthSlider->SetFillAmount(fill +
                                     (goal - fill) * std::min(1.f, 2.5f * Time::fixedDeltaTime));
    }
}

}  // namespace tf
