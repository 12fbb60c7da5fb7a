#pragma once

#include <string>
#include <vector>

#include "core/Core.h"
#include "input/InputFrame.h"
#include "ui/Graphic.h"
#include "ui/RectTransform.h"

namespace tf {

// Whether the on-screen stick and buttons show. The setting
// "input.touchControls" decides: "on", "off", or "auto" (also when the
// setting is missing): shown when the device has a touch screen, which the
// touch device reports. Hidden controls draw nothing and take no presses.
class TouchControls {
public:
    static bool Shown();
    static void SetDeviceHasTouch(bool value) { deviceHasTouch_ = value; }
    static bool deviceHasTouch() { return deviceHasTouch_; }

    // Enables or disables the graphics of a control's object and its children
    // to match Shown(). Graphics it turned off are kept in hidden so that it
    // turns back on only those, not ones the scene had off.
    static void Apply(Component& control, bool show, std::vector<Ref<Graphic>>& hidden);
    // Once a frame for each control: applies a change of Shown() since the
    // last call (shown holds the last answer). True when the control has
    // just been hidden, so that it lets go of what it held.
    static bool Follow(Component& control, bool& shown, std::vector<Ref<Graphic>>& hidden);

private:
    static inline bool deviceHasTouch_ = false;
};

// The on-screen stick: a round base (this object's RectTransform and image)
// with a knob child. While a finger or the mouse holds it, the pointer's
// offset from the base's centre, at most radius canvas units, is written as
// two axes (-1..1 each) into every input frame and the knob follows it; let
// go, the knob springs back and the axes read 0 again. The pointer devices
// hand it presses through the on-screen controls source (devices module).
class TouchStick : public Behaviour {
public:
    TF_COMPONENT(TouchStick, Behaviour)

    std::string horizontalAxis = "Horizontal";
    std::string verticalAxis = "Vertical";
    float radius = 100;       // canvas units of travel for a full push
    Ref<RectTransform> knob;  // empty: the first child with a RectTransform

    void Press(Vector2 screenPoint);
    void Drag(Vector2 screenPoint);
    void Release();
    bool held() const { return held_; }
    // The stick's position: x to the right, y upwards, length at most 1.
    Vector2 value() const { return value_; }
    void WriteTo(InputFrame& frame) const;

    void Awake() override;
    void Update() override;
    void OnDisable() override;

private:
    RectTransform* Knob();
    void MoveKnob(Vector2 canvasOffset);

    bool held_ = false;
    Vector2 value_{0, 0};
    Vector2 knobRest_{0, 0};
    bool knobRestKnown_ = false;
    bool shown_ = true;
    std::vector<Ref<Graphic>> hidden_;
};

}  // namespace tf
