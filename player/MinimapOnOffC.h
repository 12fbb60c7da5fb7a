#pragma once

#include "core/Core.h"

namespace tf {

// Key M shows or hides the minimap camera.
class MinimapOnOffC : public Behaviour {
public:
    TF_COMPONENT(MinimapOnOffC, Behaviour)

    Ref<GameObject> minimapCam;

    void OnOffCamera();
    void Update() override;
};

}  // namespace tf
