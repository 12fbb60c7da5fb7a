/*
 * Shows either MainMenu or InApp: Start opens on the menu, and the two operations registered in
 * Reflect switch between them.
 */
#include "game_flow/screens/gameStartPoint.h"

#include "progression/Shop.h"

namespace tf {

void gameStartPoint::Start() {
    Show(MainMenu, true);
    Show(InApp, false);
}

void gameStartPoint::GotoInApp() {
    Show(MainMenu, false);
    Show(InApp, true);
}

void gameStartPoint::GotoMainMenu() {
    Show(InApp, false);
    Show(MainMenu, true);
    // Going back also empties the shop's button list; the step is skipped when no Shop instance
    // exists.
    if (Shop* shop = Shop::ins.Get()) {
        shop->btnSharkList.clear();
    }
}

void gameStartPoint::Reflect(TypeBuilder<gameStartPoint>& t) {
    TF_FIELD(t, MainMenu);
    TF_FIELD(t, InApp);
    t.Op("GotoInApp", &gameStartPoint::GotoInApp);
    t.Op("GotoMainMenu", &gameStartPoint::GotoMainMenu);
}

TF_REGISTER(gameStartPoint)

}  // namespace tf
