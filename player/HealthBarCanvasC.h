#pragma once

#include "core/Core.h"
#include "ui/Image.h"
#include "ui/Text.h"

namespace tf {

class StatusC;

// The player's hit-point, mana and experience display on the game canvas.
// In free mode it brings back the stored level and experience and shows the
// level badge and experience bar; in a mission those stay hidden.
class HealthBarCanvasC : public Behaviour {
public:
    TF_COMPONENT(HealthBarCanvasC, Behaviour)

    Ref<Image> hpBar;
    Ref<Image> mpBar;
    Ref<Image> expBar;
    Ref<Text> hpText;
    Ref<Text> mpText;
    Ref<Text> expText;
    Ref<Text> LevelNo;
    Ref<GameObject> player;
    Ref<StatusC> stat;
    int maxHp = 0;
    float hp = 0;
    int maxMp = 0;
    int Level = 0;
    float mp = 0;
    int count = 0;  // experience refreshes so far

    // Shows the status's level and experience; the status rules call it
    // after every gain and level-up.
    void UpdateExp();

    void Start() override;
    void Update() override;

private:
    bool Bind();
    bool bound_ = false;
};

}  // namespace tf
