#pragma once

#include "core/Core.h"
#include "ui/Canvas.h"
#include "ui/Image.h"
#include "ui/Text.h"

namespace tf {

// A creature's own health bar over its head: its name and a fill that eases
// towards its hit points once it has been hurt. A hit shows the bar's canvas
// (the chase AI shows and hides it as the creature engages and gives up); a
// death hides it.
class HealthBar1 : public Behaviour {
public:
    TF_COMPONENT(HealthBar1, Behaviour)

    Ref<Text> NameText;
    Ref<Image> _healthSlider;
    int _currentHealth = 0;
    float _maxHealth = 0;

    void Start() override;
    void Update() override;

private:
    class StatusC* Status() const;
    void ShowCanvas(bool on);

    int seenHealth_ = -1;
};

}  // namespace tf
