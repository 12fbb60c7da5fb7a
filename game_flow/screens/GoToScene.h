#pragma once

#include <string>

#include "core/Core.h"

namespace tf {

// A button's way to another screen by the scene's name.
class GoToScene : public Behaviour {
public:
    TF_COMPONENT(GoToScene, Behaviour)

    void Load(std::string scene);
};

}  // namespace tf
