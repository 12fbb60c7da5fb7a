/*
 * Turns a release of Escape into a press of the first listed button that accepts it.
 */
#include "ui/BackKey.h"

#include "input/Input.h"
#include "input/KeyCode.h"
#include "ui/Ui.h"

namespace tf {

void BackKey::Update() {
    if (!Input::GetKeyUp(KeyCode::Escape)) {
        return;
    }
    for (const Ref<Button>& button : buttons) {
        if (button && Ui::Press(button->gameObject()).pressed()) {
            // Going on could let one release resume and then pause again.
            return;
        }
    }
}

void BackKey::Reflect(TypeBuilder<BackKey>& t) {
    TF_FIELD(t, buttons);
}

TF_REGISTER(BackKey)

}  // namespace tf
