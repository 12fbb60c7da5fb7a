#pragma once

#include "core/Core.h"

namespace tf {

// Keeps the MREC on screen while its object is active; buttons may also show
// and hide it.
class ShowMrec : public Behaviour {
public:
    TF_COMPONENT(ShowMrec, Behaviour)

    void OnEnable() override;
    void OnDisable() override;

    void ShowMrecAd();
    void HideMrecAd();
};

}  // namespace tf
