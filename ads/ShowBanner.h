#pragma once

#include "core/Core.h"

namespace tf {

// Keeps the banner on screen while its object is active. Two such objects share the one banner:
// disabling either hides it.
class ShowBanner : public Behaviour {
public:
    TF_COMPONENT(ShowBanner, Behaviour)

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace tf
