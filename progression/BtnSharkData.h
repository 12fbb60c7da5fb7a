#pragma once

#include "core/Core.h"
#include "ui/Image.h"

namespace tf {

// The parts of one shark button of the shop's list.
class BtnSharkData : public Behaviour {
public:
    TF_COMPONENT(BtnSharkData, Behaviour)

    Ref<Image> imgShark;       // shows the shark's icon
    Ref<GameObject> iconLock;  // shown while the shark is not owned
};

}  // namespace tf
