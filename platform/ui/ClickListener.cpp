/*
 * Holds at most one listener on one button: the old one is removed before another is added, and
 * button and id are cleared together.
 */
#include "ui/ClickListener.h"

namespace tf {

void ClickListener::Listen(Button* button, std::function<void()> onClick) {
    Stop();
    if (!button) {
        return;
    }
    button_ = button;
    id_ = button->onClick.AddListener(std::move(onClick));
}

void ClickListener::Stop() {
    if (Button* button = button_.Get()) {
        button->onClick.RemoveListener(id_);
    }
    button_.Reset();
    id_ = 0;
}

}  // namespace tf
