#pragma once

#include "core/Component.h"
#include "core/Reflection.h"
#include "ui/Graphic.h"
#include "ui/Sprite.h"

namespace tf {

enum class SelectableTransition { None, ColorTint, SpriteSwap };
TF_ENUM_NAMES(SelectableTransition, "None", "ColorTint", "SpriteSwap")

enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

// The colours a widget's target graphic is tinted with in each state.
struct ColorBlock {
    TF_RECORD(ColorBlock)
    Color normalColor{1, 1, 1, 1};
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.784f, 0.784f, 0.784f, 1};
    Color selectedColor{0.96f, 0.96f, 0.96f, 1};
    Color disabledColor{0.784f, 0.784f, 0.784f, 0.5f};
    float colorMultiplier = 1;
    float fadeDuration = 0.1f;  // seconds of real time to reach a new state's colour

    Color For(SelectionState state) const;
};

// The sprites a widget's target image shows in each state (none: its own).
struct SpriteState {
    TF_RECORD(SpriteState)
    Ref<Sprite> highlightedSprite;
    Ref<Sprite> pressedSprite;
    Ref<Sprite> selectedSprite;
    Ref<Sprite> disabledSprite;

    Ref<Sprite> For(SelectionState state) const;
};

// A widget the player can press: buttons, toggles, input fields. It is
// pressed only through Ui (Ui::Click, Ui::PressAt), which checks first that
// it is active, enabled, on a shown canvas and interactable. Every frame,
// after LateUpdate, its target graphic shows the look of its state.
class Selectable : public Behaviour {
public:
    TF_COMPONENT(Selectable, Behaviour)

    bool interactable = true;
    SelectableTransition transition = SelectableTransition::ColorTint;
    ColorBlock colors;
    SpriteState spriteState;
    Ref<Graphic> targetGraphic;  // empty: the graphic on the same object

    void SetInteractable(bool value) { interactable = value; }
    // Its own flag and every canvas group above it.
    bool IsInteractable() const;
    SelectionState currentSelectionState() const;
    bool isPointerDown() const { return pointerDown_; }
    Graphic* target() const;

    void LateUpdate() override;
    void OnDisable() override;

protected:
    Selectable() = default;
    // What a press does; called by Ui once every check has passed.
    virtual void OnPressed() = 0;
    virtual bool IsSelected() const { return false; }

private:
    friend class Ui;
    // Applies the state's look to the target graphic, fading by dt seconds.
    void ApplyLook(float dt);

    bool pointerDown_ = false;
    bool lookApplied_ = false;
};

}  // namespace tf
