#pragma once

#include "core/Math.h"

namespace tf {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// One finger on the touch screen during a frame, as the touch device reports
// it. Positions are screen pixels with the origin at the bottom left.
struct Touch {
    int fingerId = 0;
    Vector2 position{0, 0};
    Vector2 deltaPosition{0, 0};
    float deltaTime = 0;
    int tapCount = 0;
    TouchPhase phase = TouchPhase::Began;
};

}  // namespace tf
