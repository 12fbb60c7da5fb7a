#pragma once

#include "core/Component.h"
#include "core/Math.h"

namespace tf {

// Clips the objects below it to its element's rectangle: they draw and take
// presses only inside it. The mask's own graphic draws unless
// showMaskGraphic is off.
class Mask : public Behaviour {
public:
    TF_COMPONENT(Mask, Behaviour)

    bool showMaskGraphic = true;

    // In canvas space; empty without a RectTransform.
    Rect ClipRect() const;
};

}  // namespace tf
