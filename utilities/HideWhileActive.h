#pragma once

#include <vector>

#include "core/Core.h"

namespace tf {

// Hides other objects while its own object is active, and shows again the
// ones it hid when it goes: a cut-scene rig takes the in-play HUD (hit
// points, minimap, score) off the screen while its camera plays.
class HideWhileActive : public Behaviour {
public:
    TF_COMPONENT(HideWhileActive, Behaviour)

    std::vector<Ref<GameObject>> targets;

    void OnEnable() override;
    void OnDisable() override;

private:
    // The targets that were shown when this object came on: only those come
    // back, so one hidden for its own reasons stays hidden.
    std::vector<Ref<GameObject>> hidden_;
};

}  // namespace tf
