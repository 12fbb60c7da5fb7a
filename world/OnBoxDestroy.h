#pragma once

#include "core/Core.h"
#include "core/Event.h"

namespace tf {

// The actions a collapsed building runs when its rubble is cleared (set in
// the scene: a captive's exit opening, a next target showing).
class OnBoxDestroy : public Behaviour {
public:
    TF_COMPONENT(OnBoxDestroy, Behaviour)

    EventList OnDestroy;

    // Runs the actions.
    void Invoke() { OnDestroy.Invoke(); }
};

}  // namespace tf
