#pragma once

#include "core/Core.h"
#include "ui/Button.h"
#include "ui/ClickListener.h"

namespace tf {

// Shows an interstitial when its panel opens (onEnable) and/or whenever the
// button on the same object is pressed (onButton). The press is only heard
// while the component is enabled, so a panel opened many times still fires
// one interstitial per press.
class Interstitial : public Behaviour {
public:
    TF_COMPONENT(Interstitial, Behaviour)

    bool onEnable = false;
    bool onButton = false;

    void OnEnable() override;
    void OnDisable() override;

private:
    void Clicked();

    ClickListener click_;  // the press, heard while enabled
};

}  // namespace tf
