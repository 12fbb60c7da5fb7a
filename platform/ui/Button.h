#pragma once

#include "core/Event.h"
#include "ui/Selectable.h"

namespace tf {

// A button: a press runs onClick, whose listeners come from the scene
// (kept) and from game code at run time (RemoveListener drops one,
// RemoveAllListeners all of them; ClickListener adds one for as long as a
// component is enabled). Bots and tests press it with Ui::Click.
class Button : public Selectable {
public:
    TF_COMPONENT(Button, Selectable)

    EventList onClick;

protected:
    void OnPressed() override { onClick.Invoke(); }
};

}  // namespace tf
