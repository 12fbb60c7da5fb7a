#pragma once

#include <string>
#include <vector>

#include "core/Core.h"
#include "input/InputFrame.h"
#include "input/KeyCode.h"
#include "ui/Graphic.h"

namespace tf {

// An on-screen button that holds a virtual button (button, e.g. "Fire2")
// and/or a key (key, e.g. U to rise) for as long as a finger or the mouse
// is down on it: the game reads it exactly like the keyboard or a gamepad.
// A press that comes and goes between two frames still shows as a tap. The
// graphic on the same object is tinted by pressedTint while held. Shown by
// the same rule as the on-screen stick (TouchControls).
class TouchButton : public Behaviour {
public:
    TF_COMPONENT(TouchButton, Behaviour)

    std::string button;
    KeyCode key = KeyCode::None;
    // The key is held for the game to read without driving the axes it
    // drives: an attack button holding A does not also steer left.
    bool standIn = false;
    Color pressedTint{0.7f, 0.7f, 0.7f, 1};

    void Press();
    void Release();
    bool held() const { return held_; }
    // Holds (or taps) the button and key in the frame; a tap is reported once.
    void WriteTo(InputFrame& frame);

    void Awake() override;
    void Update() override;
    void OnDisable() override;

private:
    void Tint(bool pressed);

    bool held_ = false;
    bool tapPending_ = false;
    bool shown_ = true;
    std::vector<Ref<Graphic>> hidden_;
};

}  // namespace tf
