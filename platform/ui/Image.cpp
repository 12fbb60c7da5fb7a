/*
 * Holds the state of a drawn sprite: which sprite shows, how much of it is filled, and the size it
 * takes from its pixels.
 */
#include "ui/Image.h"

#include <cmath>

#include "core/GameObject.h"
#include "ui/RectTransform.h"

namespace tf {

void Image::Reflect(TypeBuilder<Image>& t) {
    TF_FIELD(t, sprite);
    // "type" names the component in scene files, so the field goes by another name there.
    t.Field("imageType", &Image::type);
    TF_FIELD(t, fillMethod);
    TF_FIELD(t, fillOrigin);
    TF_FIELD(t, fillClockwise);
    TF_FIELD(t, fillCenter);
    TF_FIELD(t, preserveAspect);
    // Goes through the setter, so a fill amount set by way of reflection is clamped as well.
    t.Property("fillAmount", &Image::fillAmount, &Image::SetFillAmount);
    t.Op("SetFillAmount", &Image::SetFillAmount);
}
TF_REGISTER(Image)

void Image::SetFillAmount(float value) {
    fillAmount_ = std::isnan(value) ? 0.f : Mathf::Clamp01(value);
}

Sprite* Image::activeSprite() const {
    // The override wins only while it refers to a live sprite; otherwise the image falls back to
    // its own.
    if (Sprite* s = overrideSprite.Get()) {
        return s;
    }
    return sprite.Get();
}

void Image::SetNativeSize() {
    Sprite* s = activeSprite();
    RectTransform* r = rectTransform();
    if (!s || !r) {
        return;
    }
    // With the anchors together the parent adds nothing to the size, so sizeDelta alone is the
    // whole size.
    r->anchorMax = r->anchorMin;
    r->sizeDelta = s->size();
}

}  // namespace tf
