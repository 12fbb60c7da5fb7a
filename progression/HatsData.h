#pragma once

#include "core/Core.h"

namespace tf {

// One hat of a wardrobe character: the object on the model (its name is its
// ownership key) and its price in coins.
struct HatsData {
    TF_RECORD(HatsData)

    Ref<GameObject> HatObj;
    int HatPrice = 0;
};

}  // namespace tf
