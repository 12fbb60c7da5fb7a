#pragma once

#include <string>

#include "core/Core.h"

namespace tf {

// Shows, at the top of the screen, the name and hit points of the creature
// the shark hit last, for a few seconds after each hit.
class ShowEnemyHealthC : public Behaviour {
public:
    TF_COMPONENT(ShowEnemyHealthC, Behaviour)

    // The bar's frame and fill. Set in code: scene files have no texture
    // asset to name yet.
    Ref<Texture> border;
    Ref<Texture> hpBar;
    std::string enemyName;
    float duration = 7;  // seconds the display stays after a hit
    bool show = false;
    int borderWidth = 200;
    int borderHeigh = 26;
    int hpBarHeight = 20;
    float hpBarY = 28;
    // Where the display sits, in screen pixels: the centre of its bar (-1:
    // half the screen width) and the top of its frame.
    float centreX = -1;
    float top = 30;
    float barMultiply = 1.8f;  // bar pixels per percent of hit points
    float hpBarWidth = 0;      // barMultiply x 100, set on start
    GuiStyle textStyle;
    int maxHp = 0;
    int hp = 0;
    float wait = 0;
    Ref<GameObject> target;

    // Pixels from the top of the screen to the bar.

    // A hit on a creature: show its bar from now on.
    void GetHP(int mhealth, GameObject* mon, const std::string& monName);

    void Start() override;
    void Update() override;
    void OnGUI(Gui& gui) override;
};

}  // namespace tf
