/*
 * Multiplies a graphic's two colours channel by channel and reaches its canvas through the
 * RectTransform on the same object.
 */
#include "ui/Graphic.h"

#include "core/GameObject.h"
#include "ui/RectTransform.h"

namespace tf {

void Graphic::Reflect(TypeBuilder<Graphic>& t) {
    TF_FIELD(t, color);
    TF_FIELD(t, raycastTarget);
    TF_FIELD(t, maskable);
}
TF_REGISTER(Graphic)

Color Multiply(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

Color Graphic::DrawColor() const {
    // Alphas multiply too: 0.5 in color and 0.5 in tint draw at 0.25.
    return Multiply(color, tint);
}

RectTransform* Graphic::rectTransform() const {
    return GetComponent<RectTransform>();
}

Canvas* Graphic::canvas() const {
    RectTransform* r = rectTransform();
    return r ? r->canvas() : nullptr;
}

}  // namespace tf
