#pragma once

#include "core/Core.h"

namespace tf {

// Lines up the active children of its element from left to right, each
// centred on the row's height (childAlignment picks top, middle or bottom and,
// when the row is wider than its children, left, centre or right), with
// spacing between them and padding at the ends. With fitContent the row's
// own width becomes what its children need (a scroll view's content).
// Laid out every frame before drawing, so children added at run time line up.
class HorizontalLayoutGroup : public Behaviour {
public:
    TF_COMPONENT(HorizontalLayoutGroup, Behaviour)

    float spacing = 0;
    float paddingLeft = 0;
    float paddingRight = 0;
    TextAnchor childAlignment = TextAnchor::MiddleLeft;
    bool fitContent = false;

    void Start() override { Layout(); }
    void LateUpdate() override { Layout(); }
    void Layout();
};

}  // namespace tf
