#pragma once

#include <atomic>
#include <memory>

#include "core/Core.h"

namespace tf {

// Prepares the analytics service when the first scene runs: checks its
// dependencies and, when they are all there, switches on crash reporting of
// uncaught exceptions and event collection. Nothing is retried.
class InitializeFirebase : public Behaviour {
public:
    TF_COMPONENT(InitializeFirebase, Behaviour)

    void Start() override;
    void Update() override;

private:
    // The check's answer, written by the service's worker thread and taken
    // up by the next frame; kNoAnswer until then.
    static constexpr int kNoAnswer = -1;
    std::shared_ptr<std::atomic<int>> answer_;
};

}  // namespace tf
