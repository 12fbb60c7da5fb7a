#pragma once

#include "core/Core.h"
#include "ui/Button.h"
#include "ui/ClickListener.h"

namespace tf {

// Shows an interstitial when its panel opens (onEnable) and/or whenever the
// button on the same object is pressed (onButton, through OnButtonClick).
// The press is only heard while the component is enabled.
class ShowInterstitial : public Behaviour {
public:
    TF_COMPONENT(ShowInterstitial, Behaviour)

    bool onEnable = false;
    bool onButton = false;

    void OnEnable() override;
    void OnDisable() override;

    void OnButtonClick();

private:
    ClickListener click_;  // the press, heard while enabled
};

}  // namespace tf
