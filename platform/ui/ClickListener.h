#pragma once

#include <functional>

#include "core/Event.h"
#include "core/Object.h"
#include "ui/Button.h"

namespace tf {

// One run-time onClick listener on a button, for a component that hears its
// button only while it is enabled: Listen in OnEnable, Stop in OnDisable.
// Stop takes off exactly the listener Listen added; the button's other
// listeners, from the scene or from other components, stay. It stops when it
// goes away, too.
class ClickListener {
public:
    ClickListener() = default;
    ClickListener(const ClickListener&) = delete;
    ClickListener& operator=(const ClickListener&) = delete;
    ~ClickListener() { Stop(); }

    // Runs onClick at each press of button (no button: nothing), in place of
    // what this listened to before.
    void Listen(Button* button, std::function<void()> onClick);
    // Calls owner's method at each press, while owner is there.
    template <class T>
    void Listen(Button* button, T& owner, void (T::*method)()) {
        Listen(button, [self = Ref<T>(owner), method] {
            if (T* o = self.Get()) {
                (o->*method)();
            }
        });
    }
    void Stop();

    bool listening() const { return id_ != 0 && button_; }

private:
    Ref<Button> button_;
    ListenerId id_ = 0;
};

}  // namespace tf
