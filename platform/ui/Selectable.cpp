/*
 * Gives a widget's target graphic the look of its current state, either by fading its tint or by
 * swapping its sprite. LateUpdate calls ApplyLook, which derives the state afresh from
 * interactability, pointerDown_ and IsSelected, then asks ColorBlock or SpriteState for the
 * matching look. Ui sets pointerDown_ from outside as a friend.
 */
#include "ui/Selectable.h"

#include <algorithm>
#include <cmath>

#include "core/GameObject.h"
#include "core/Time.h"
#include "ui/CanvasGroup.h"
#include "ui/Image.h"

namespace tf {

void ColorBlock::Reflect(TypeBuilder<ColorBlock>& t) {
    TF_FIELD(t, normalColor);
    TF_FIELD(t, highlightedColor);
    TF_FIELD(t, pressedColor);
    TF_FIELD(t, selectedColor);
    TF_FIELD(t, disabledColor);
    TF_FIELD(t, colorMultiplier);
    TF_FIELD(t, fadeDuration);
}
TF_REGISTER_RECORD(ColorBlock)

Color ColorBlock::For(SelectionState state) const {
    Color c = normalColor;
    switch (state) {
        case SelectionState::Normal:
            break;
        case SelectionState::Highlighted:
            c = highlightedColor;
            break;
        case SelectionState::Pressed:
            c = pressedColor;
            break;
        case SelectionState::Selected:
            c = selectedColor;
            break;
        case SelectionState::Disabled:
            c = disabledColor;
            break;
    }
    // The multiplier scales alpha as well, and each channel is capped at 1: a disabled alpha of
    // 0.5 with a multiplier of 2 becomes fully opaque.
    float m = colorMultiplier;
    return {std::min(c.r * m, 1.f), std::min(c.g * m, 1.f), std::min(c.b * m, 1.f),
            std::min(c.a * m, 1.f)};
}

void SpriteState::Reflect(TypeBuilder<SpriteState>& t) {
    TF_FIELD(t, highlightedSprite);
    TF_FIELD(t, pressedSprite);
    TF_FIELD(t, selectedSprite);
    TF_FIELD(t, disabledSprite);
}
TF_REGISTER_RECORD(SpriteState)

Ref<Sprite> SpriteState::For(SelectionState state) const {
    switch (state) {
        case SelectionState::Highlighted:
            return highlightedSprite;
        case SelectionState::Pressed:
            return pressedSprite;
        case SelectionState::Selected:
            return selectedSprite;
        case SelectionState::Disabled:
            return disabledSprite;
        case SelectionState::Normal:
            break;
    }
    // Null stands for no override, so in the Normal state the image shows its own sprite.
    return nullptr;
}

void Selectable::Reflect(TypeBuilder<Selectable>& t) {
    TF_FIELD(t, interactable);
    TF_FIELD(t, transition);
    TF_FIELD(t, colors);
    TF_FIELD(t, spriteState);
    TF_FIELD(t, targetGraphic);
    t.Op("SetInteractable", &Selectable::SetInteractable);
}
TF_REGISTER(Selectable)

bool Selectable::IsInteractable() const {
    return interactable && CanvasGroup::AllowsInteraction(gameObject());
}

// The order of the tests is the priority: a widget that cannot be used looks disabled even while
// pressed or selected, and a press hides the selected look.
SelectionState Selectable::currentSelectionState() const {
    if (!IsInteractable()) {
        return SelectionState::Disabled;
    }
    if (pointerDown_) {
        return SelectionState::Pressed;
    }
    if (IsSelected()) {
        return SelectionState::Selected;
    }
    return SelectionState::Normal;
}

Graphic* Selectable::target() const {
    if (Graphic* g = targetGraphic.Get()) {
        return g;
    }
    return GetComponent<Graphic>();
}

void Selectable::LateUpdate() {
    // Unscaled time keeps fades running when the game's time is slowed or paused.
    ApplyLook(Time::unscaledDeltaTime);
}

// Drops the press, or the widget would still look pressed when enabled again.
void Selectable::OnDisable() {
    pointerDown_ = false;
}

void Selectable::ApplyLook(float dt) {
    Graphic* g = target();
    if (!g) {
        return;
    }
    SelectionState state = currentSelectionState();
    if (transition == SelectableTransition::ColorTint) {
        Color goal = colors.For(state);
        // The first look is taken at once; later changes fade linearly,
        // every channel moving by dt / fadeDuration at most.
        if (!lookApplied_ || colors.fadeDuration <= 0) {
            g->tint = goal;
        } else {
            // With fadeDuration 0.1 and dt 0.016 the step is 0.16, so a channel going from 1 to
            // 0.784 reads 0.84 after one frame and 0.784 after two.
            float step = dt / colors.fadeDuration;
            auto move = [step](float from, float to) { return Mathf::MoveTowards(from, to, step); };
            g->tint = {move(g->tint.r, goal.r), move(g->tint.g, goal.g), move(g->tint.b, goal.b),
                       move(g->tint.a, goal.a)};
        }
    } else if (transition == SelectableTransition::SpriteSwap) {
        if (auto* image = dynamic_cast<Image*>(g)) {
            // Assigned every frame, so going back to Normal clears the override left by the state
            // before.
            image->overrideSprite = spriteState.For(state);
        }
    }
    // Set only once a target was found: a widget whose graphic turns up later still takes its
    // first colour without a fade.
    lookApplied_ = true;
}

}  // namespace tf
