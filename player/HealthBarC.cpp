/*
 * Draws the player's health, mana and experience bars with their numbers, read from the status at
 * every GUI draw, so a change shows at once. Each bar's width is a whole percentage times
 * barMultiply. The order of the calls is the stacking order: the backing texture first, the bars
 * over it and the labels on top.
 */
#include "player/HealthBarC.h"

#include <string>

#include "player/StatusC.h"

namespace tf {

void HealthBarC::Reflect(TypeBuilder<HealthBarC>& t) {
    TF_FIELD(t, maxHpBar);
    TF_FIELD(t, hpBar);
    TF_FIELD(t, mpBar);
    TF_FIELD(t, expBar);
    TF_FIELD(t, maxHpBarPosition);
    TF_FIELD(t, hpBarPosition);
    TF_FIELD(t, mpBarPosition);
    TF_FIELD(t, expBarPosition);
    TF_FIELD(t, levelPosition);
    TF_FIELD(t, maxHpBarWidth);
    TF_FIELD(t, maxHpBarHeigh);
    TF_FIELD(t, barHeight);
    TF_FIELD(t, expBarHeight);
    TF_FIELD(t, textStyle);
    TF_FIELD(t, hpTextStyle);
    TF_FIELD(t, barMultiply);
    TF_FIELD(t, player);
    TF_FIELD(t, hptext);
}
TF_REGISTER(HealthBarC)

namespace {

// Whole-number percent of a value; an empty maximum shows an empty bar.
float Percent(float value, float max) {
    // The cast drops the fraction: 2 of 3 gives 66, and 1 of 300 gives 0, an empty bar although
    // something is left.
    return max != 0 ? static_cast<float>(static_cast<int>(value * 100 / max)) : 0.f;
}

}  // namespace

void HealthBarC::Start() {
    // The width of a full bar, used for the number labels so that their box does not shrink with
    // the bar. It is worked out once, so a later change of barMultiply reaches the bars but not
    // the labels.
    hptext = barMultiply * 100;
}

void HealthBarC::OnGUI(Gui& gui) {
    // The search repeats at each draw until it succeeds, so the player may appear after this
    // object.
    if (!player) {
        player = GameObject::FindWithTag("Player");
    }
    const StatusC* stat = player ? player->GetComponent<StatusC>() : nullptr;
    if (!stat) {
        return;
    }
    // A bar without a texture is left out; its number is still drawn.
    const auto bar = [&](const Ref<Texture>& texture, Vector2 at, float width, float height) {
        if (texture) {
            gui.DrawTexture(Rect{at.x, at.y, width, height}, texture);
        }
    };
    const float rowHeight = static_cast<float>(barHeight);
    bar(maxHpBar, maxHpBarPosition, static_cast<float>(maxHpBarWidth),
        static_cast<float>(maxHpBarHeigh));
    // With barMultiply 2, health of 30 out of 40 is 75 percent and draws 150 pixels wide.
    bar(hpBar, hpBarPosition,
        barMultiply *
            Percent(static_cast<float>(stat->health), static_cast<float>(stat->maxHealth)),
        rowHeight);
    bar(mpBar, mpBarPosition, Percent(stat->mana, static_cast<float>(stat->maxMana)) * barMultiply,
        rowHeight);
    bar(expBar, expBarPosition,
        barMultiply * Percent(static_cast<float>(stat->exp), static_cast<float>(stat->maxExp)),
        static_cast<float>(expBarHeight));
    gui.Label(Rect{levelPosition.x, levelPosition.y, 50, 50}, std::to_string(stat->level),
              textStyle);
    gui.Label(Rect{hpBarPosition.x, hpBarPosition.y, hptext, rowHeight},
              std::to_string(stat->health) + "/" + std::to_string(stat->maxHealth), hpTextStyle);
    // Mana can hold a fraction, which the label drops: 12.9 reads as 12.
    gui.Label(Rect{mpBarPosition.x, mpBarPosition.y, hptext, rowHeight},
              std::to_string(static_cast<int>(stat->mana)) + "/" + std::to_string(stat->maxMana),
              hpTextStyle);
}

}  // namespace tf
