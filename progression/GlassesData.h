#pragma once

#include "core/Core.h"

namespace tf {

// One pair of glasses of a wardrobe character: the object on the model (its name is its
// ownership key) and its price in coins.
struct GlassesData {
    TF_RECORD(GlassesData)

    Ref<GameObject> GlassesObj;
    int GlassesPrice = 0;
};

}  // namespace tf
