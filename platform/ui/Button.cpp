/*
 * Registers the button type and exposes its onClick listeners to reflection.
 */
#include "ui/Button.h"

#include "core/GameObject.h"

namespace tf {

void Button::Reflect(TypeBuilder<Button>& t) {
    TF_FIELD(t, onClick);
}
TF_REGISTER(Button)

}  // namespace tf
