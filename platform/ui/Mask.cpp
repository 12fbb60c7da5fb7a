/*
 * Takes a mask's clip area from the RectTransform on its own object, with an empty Rect when there
 * is none.
 */
#include "ui/Mask.h"

#include "core/GameObject.h"
#include "ui/RectTransform.h"

namespace tf {

void Mask::Reflect(TypeBuilder<Mask>& t) {
    TF_FIELD(t, showMaskGraphic);
}
TF_REGISTER(Mask)

Rect Mask::ClipRect() const {
    const RectTransform* r = GetComponent<RectTransform>();
    return r ? r->worldRect() : Rect{};
}

}  // namespace tf
