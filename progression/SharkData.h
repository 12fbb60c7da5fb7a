#pragma once

#include <vector>

#include "core/Core.h"
#include "progression/Shark.h"

namespace tf {

// The shop's catalogue: entry i is shark number i everywhere (the value
// stored under "PLAYER" and the gameplay scene's list of sharks).
struct SharkData {
    TF_RECORD(SharkData)

    std::vector<Shark> shark;
};

}  // namespace tf
