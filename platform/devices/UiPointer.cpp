/*
 * Turns a pointer release into a reported UI click; callers check first that an Engine is current.
 */
#include "devices/UiPointer.h"

#include "core/Engine.h"
#include "input/InputSystem.h"
#include "ui/Ui.h"

namespace tf {

void ReleasePointerOnUi(Vector2 screenPoint) {
    PressResult result = Ui::PointerUp(screenPoint);
    if (result.pressed()) {
        Engine::Current().System<InputSystem>().ReportClick(result.path);
    }
}

}  // namespace tf
