#pragma once

#include <string>

#include "core/Core.h"

namespace tf {

// A link button: opens the page its button passes.
class CP : public Behaviour {
public:
    TF_COMPONENT(CP, Behaviour)

    void Cp(std::string ss);
};

}  // namespace tf
