/*
 * Holds the reset functions in registration order and runs each of them on request.
 */
#include "core/EngineStatics.h"

#include <vector>

namespace tf {

namespace {
std::vector<std::function<void()>>& Resets() {
    // Built on first call, so static initializers in other source files can register at any time.
    static std::vector<std::function<void()>> resets;
    return resets;
}
}  // namespace

void EngineStatics::Add(std::function<void()> reset) {
    Resets().push_back(std::move(reset));
}

void EngineStatics::ResetAll() {
    for (const auto& reset : Resets()) {
        reset();
    }
}

}  // namespace tf
