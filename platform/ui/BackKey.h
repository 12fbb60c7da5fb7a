#pragma once

#include <vector>

#include "core/Core.h"
#include "ui/Button.h"

namespace tf {

// The phone's back key on a screen: when Escape (or a game controller's
// Start) is released, presses the first of its buttons that a player could
// press now (active, on a shown canvas, interactable). A pause screen lists
// its resume button before the pause button, so the key pauses and resumes.
class BackKey : public Behaviour {
public:
    TF_COMPONENT(BackKey, Behaviour)

    std::vector<Ref<Button>> buttons;

    void Update() override;
};

}  // namespace tf
