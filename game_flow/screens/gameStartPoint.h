#pragma once

#include "core/Core.h"

namespace tf {

// Switches the main-menu scene between its menu screen and its shop screen.
class gameStartPoint : public Behaviour {
public:
    TF_COMPONENT(gameStartPoint, Behaviour)

    Ref<GameObject> MainMenu;
    Ref<GameObject> InApp;

    void Start() override;
    void GotoInApp();
    void GotoMainMenu();
};

}  // namespace tf
