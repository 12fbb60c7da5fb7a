#pragma once

#include <array>

#include "anim/Animator.h"
#include "core/Core.h"
#include "ui/Button.h"
#include "ui/Sprite.h"

namespace tf {

// The slide-out mission tray that shows the objective during play.
class questOpenClose : public Behaviour {
public:
    TF_COMPONENT(questOpenClose, Behaviour)

    Ref<Animator> anim;  // the tray's own when not set
    bool isOpen = true;
    // Toggle icons: entry 1 once the tray has closed, entry 0 once it has opened.
    std::array<Ref<Sprite>, 2> questTray;
    Ref<Button> openCloseBtn;

    static constexpr float kIconDelay = 1.5f;

    void Start() override;
    // The toggle button.
    void OpenClose();

private:
    Coroutine SwapIcon(bool closed);
};

}  // namespace tf
