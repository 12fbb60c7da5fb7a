#pragma once

#include "core/Core.h"

namespace tf {

// A part of a bigger attack (a splash of a blast) that deals its parent
// attack object's damage on behalf of the same shooter side.
class BulletChildGetDamageC : public Behaviour {
public:
    TF_COMPONENT(BulletChildGetDamageC, Behaviour)

    Ref<GameObject> master;

    void Start() override;
};

}  // namespace tf
