/*
 * Keeps the on/off state and the checkmark's alpha in step: both setters and OnEnable end up in
 * ShowGraphic.
 */
#include "ui/Toggle.h"

#include "core/GameObject.h"

namespace tf {

void Toggle::Reflect(TypeBuilder<Toggle>& t) {
    TF_FIELD(t, graphic);
    // Writing the property uses the silent setter, so the graphic follows but listeners are not
    // called.
    t.Property("isOn", &Toggle::isOn, &Toggle::SetIsOnWithoutNotify);
    TF_FIELD(t, onValueChanged);
    t.Op("SetIsOn", &Toggle::SetIsOn);
}
TF_REGISTER(Toggle)

void Toggle::SetIsOn(bool value) {
    if (value == isOn_) {
        return;
    }
    // The state is stored before the event, so a listener that reads isOn sees the new value.
    SetIsOnWithoutNotify(value);
    onValueChanged.Invoke(isOn_);
}

void Toggle::SetIsOnWithoutNotify(bool value) {
    isOn_ = value;
    ShowGraphic();
}

void Toggle::OnEnable() {
    ShowGraphic();
}

void Toggle::ShowGraphic() {
    if (Graphic* g = graphic.Get()) {
        g->tint.a = isOn_ ? 1.f : 0.f;
    }
}

}  // namespace tf
