#pragma once

#include "core/Core.h"

namespace tf {

// Starts the revenue analytics service when the first scene runs and, a
// quarter second of real time later, reports the first launch (once per
// install) and the session start through ByteBrewCustomEvents::Instance.
class InitializeByteBrew : public Behaviour {
public:
    TF_COMPONENT(InitializeByteBrew, Behaviour)

    // Real seconds between initialising the service and the session report.
    static constexpr float kSessionReportDelay = 0.25f;

    void Start() override;
};

}  // namespace tf
