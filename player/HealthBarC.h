#pragma once

#include "core/Core.h"

namespace tf {

// The older immediate-mode player display: a frame with the hit-point, mana
// and experience bars, their texts and the level number, drawn every GUI pass.
class HealthBarC : public Behaviour {
public:
    TF_COMPONENT(HealthBarC, Behaviour)

    Ref<Texture> maxHpBar;
    Ref<Texture> hpBar;
    Ref<Texture> mpBar;
    Ref<Texture> expBar;
    Vector2 maxHpBarPosition{20, 20};
    Vector2 hpBarPosition{152, 48};
    Vector2 mpBarPosition{152, 71};
    Vector2 expBarPosition{152, 94};
    Vector2 levelPosition{24, 86};
    int maxHpBarWidth = 310;
    int maxHpBarHeigh = 115;
    int barHeight = 19;
    int expBarHeight = 8;
    GuiStyle textStyle;
    GuiStyle hpTextStyle;
    float barMultiply = 1.6f;
    Ref<GameObject> player;  // the object tagged "Player" when empty
    float hptext = 160;      // barMultiply x 100

    void Start() override;
    void OnGUI(Gui& gui) override;
};

}  // namespace tf
