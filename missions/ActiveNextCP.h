#pragma once

#include "core/Core.h"

namespace tf {

// A link of a checkpoint chain: only the next checkpoint is shown and marked
// on the minimap; reaching this one reveals the one after.
class ActiveNextCP : public Behaviour {
public:
    TF_COMPONENT(ActiveNextCP, Behaviour)

    Ref<Transform> NextCheckPoint;  // optional; carries a minimap marker
    Ref<Transform> ParticlesObj;    // optional; revealed with the next checkpoint
    Ref<GameObject> currentRig;     // this checkpoint's visible ring

    void Start() override;
    // The shark reached this checkpoint.
    void ActiveNext();
};

}  // namespace tf
