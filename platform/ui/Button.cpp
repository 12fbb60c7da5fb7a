#include "ui/Button.h"

#include "core/GameObject.h"

namespace tf {

void Button::Reflect(TypeBuilder<Button>& t) {
    t.Field("onClick", &Button::onClick);
}
TF_REGISTER(Button)

}  // namespace tf
