#pragma once

#include "core/Core.h"
#include "ui/RectTransform.h"

namespace tf {

// Widens the level list's container to its row of icons once they are laid
// out, so the scroll view can reach the last one.
class ContainerWiddth : public Behaviour {
public:
    TF_COMPONENT(ContainerWiddth, Behaviour)

    Ref<RectTransform> Child;  // the row of icons
    Ref<RectTransform> rect;   // the container itself

    // Extra width beyond the row.
    static constexpr float kMargin = 200;

    void Start() override;

private:
    Coroutine Widen();
};

}  // namespace tf
