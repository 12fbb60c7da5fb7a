#pragma once

#include "core/Core.h"

namespace tf {

// The AI of a pet or friend that fights beside the shark. Built so far: its
// master and its enabled flag; while it is switched off, hits on the friend
// do not make it flinch. Following and fighting are not built yet.
class AIfriendC : public Behaviour {
public:
    TF_COMPONENT(AIfriendC, Behaviour)

    Ref<Transform> master;  // whom the friend belongs to
};

}  // namespace tf
