#pragma once

#include "core/Component.h"
#include "core/Math.h"

namespace tf {

// Clips the objects below it to its element's rectangle shrunk by padding
// (left, bottom, right, top, in its own units). softness widens the fade at
// the edges when drawn; presses use the hard edge.
class RectMask2D : public Behaviour {
public:
    TF_COMPONENT(RectMask2D, Behaviour)

    Vector4 padding{0, 0, 0, 0};
    Vector2 softness{0, 0};

    // In canvas space; empty without a RectTransform.
    Rect ClipRect() const;
};

}  // namespace tf
