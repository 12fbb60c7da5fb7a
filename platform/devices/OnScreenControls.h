#pragma once

#include <vector>

#include "core/Math.h"
#include "core/Object.h"
#include "input/InputSource.h"

namespace tf {

class TouchButton;
class TouchStick;

// The input source of the on-screen stick and buttons. The pointer devices
// (mouse, touch screen) offer it every press first: a press that lands on a
// shown TouchStick or TouchButton belongs to that control until the pointer
// comes up, and the control writes its axes or holds its button or key in
// every frame meanwhile. Several pointers may hold several controls at once
// (a thumb on the stick, another on the attack button).
class OnScreenControls final : public InputSource {
public:
    // The mouse's pointer id; touches use their finger numbers (0, 1, ...).
    static constexpr int kMousePointer = -1;

    // True when a control under the point took the pointer.
    bool PointerDown(int pointer, Vector2 screenPoint);
    void PointerMove(int pointer, Vector2 screenPoint);
    // True when the pointer belonged to a control.
    bool PointerUp(int pointer);
    bool Holds(int pointer) const;

    // Whether a press at the point lands on something the player presses (a
    // button, toggle or input field, or an on-screen control) rather than on
    // the game view; see-through panels over the view do not count.
    static bool OnPressable(Vector2 screenPoint);

    void Poll(InputFrame& frame) override;

private:
    struct Capture {
        int pointer = 0;
        Ref<TouchStick> stick;
        Ref<TouchButton> button;
        bool released = false;  // let go; reported once more, then dropped
    };
    Capture* Find(int pointer);
    std::vector<Capture> captures_;
};

}  // namespace tf
