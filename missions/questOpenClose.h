#pragma once

#include <array>

#include "anim/Animator.h"
#include "core/Core.h"
#include "ui/Button.h"
#include "ui/RectTransform.h"
#include "ui/Sprite.h"

namespace tf {

// The slide-out mission tray that shows the objective during play. It slides
// between its open place and its tucked-away place at the screen edge (where
// only its toggle tab shows); with `tuckAfter` set, each time it is shown it
// slides in and tucks itself away that many seconds later unless the player
// has used the toggle meanwhile.
class questOpenClose : public Behaviour {
public:
    TF_COMPONENT(questOpenClose, Behaviour)

    Ref<Animator> anim;  // the tray's own when not set
    bool isOpen = true;
    // Toggle icons: entry 1 once the tray has closed, entry 0 once it has opened.
    std::array<Ref<Sprite>, 2> questTray;
    Ref<Button> openCloseBtn;
    // Where the tray's rectangle sits open and tucked away; the same place
    // for both (the default) leaves the rectangle where the scene put it.
    Vector2 openPosition{0, 0};
    Vector2 closedPosition{0, 0};
    float slideTime = 0.35f;  // seconds from one place to the other
    float tuckAfter = 0;      // seconds open after being shown; 0: stays open

    static constexpr float kIconDelay = 1.5f;

    void Start() override;
    void OnEnable() override;
    void Update() override;
    // The toggle button.
    void OpenClose();

private:
    void Toggle();
    bool Slides() const { return openPosition != closedPosition; }
    Coroutine SwapIcon(bool closed);
    Coroutine TuckLater(int pressesWhenShown);

    int presses_ = 0;  // toggles by the player (or the mission controller's toggle)
};

}  // namespace tf
