#pragma once

#include "core/Core.h"

namespace tf {

// Lets the player move a scroll view: drag it with the pointer, turn the
// mouse wheel over it, or press the arrow keys (and Page Up / Page Down).
class ScrollRectInput : public Behaviour {
public:
    TF_COMPONENT(ScrollRectInput, Behaviour)

    float wheelStep = 0.15f;  // of the scroll range per wheel notch
    float keyStep = 0.2f;     // of the scroll range per key press

    void Update() override;

private:
    bool dragging_ = false;
    Vector2 last_{0, 0};
};

}  // namespace tf
