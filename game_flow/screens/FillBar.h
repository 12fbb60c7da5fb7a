#pragma once

#include "ui/Image.h"

namespace tf {

// One frame of a loading bar: while it is below `full`, it grows by speed x
// dt. True once it has reached `full`.
inline bool FillBar(Image& bar, float speed, float dt, float full = 1) {
    if (bar.fillAmount() < full) {
        bar.SetFillAmount(bar.fillAmount() + speed * dt);
    }
    return bar.fillAmount() >= full;
}

}  // namespace tf
