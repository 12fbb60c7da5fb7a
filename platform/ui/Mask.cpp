#include "ui/Mask.h"

#include "core/GameObject.h"
#include "ui/RectTransform.h"

namespace tf {

void Mask::Reflect(TypeBuilder<Mask>& t) {
    t.Field("showMaskGraphic", &Mask::showMaskGraphic);
}
TF_REGISTER(Mask)

Rect Mask::ClipRect() const {
    const RectTransform* r = GetComponent<RectTransform>();
    return r ? r->worldRect() : Rect{};
}

}  // namespace tf
