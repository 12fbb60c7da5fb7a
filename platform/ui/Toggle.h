#pragma once

#include "ui/Selectable.h"
#include "ui/ValueEvent.h"

namespace tf {

// An on/off switch: a press flips isOn, which tells onValueChanged with the
// new state. Its graphic (the checkmark) shows only while it is on (its
// tint's alpha follows isOn).
class Toggle : public Selectable {
public:
    TF_COMPONENT(Toggle, Selectable)

    Ref<Graphic> graphic;
    BoolEvent onValueChanged;

    bool isOn() const { return isOn_; }
    // Tells onValueChanged when the state changes.
    void SetIsOn(bool value);
    void SetIsOnWithoutNotify(bool value);

    void OnEnable() override;

protected:
    void OnPressed() override { SetIsOn(!isOn_); }

private:
    void ShowGraphic();
    bool isOn_ = true;
};

}  // namespace tf
