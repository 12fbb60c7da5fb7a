#pragma once

#include <string>

#include "core/Core.h"

namespace tf {

// One tutorial step: the control it introduces, with a pointing hand and an
// info text.
struct BtnsInfo {
    TF_RECORD(BtnsInfo)

    Ref<GameObject> Obj;  // stays visible once revealed
    Ref<GameObject> animatedHand;
    Ref<GameObject> infoTxt;
    std::string info;
};

}  // namespace tf
