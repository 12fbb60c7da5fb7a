#pragma once

#include <string>

#include "core/Core.h"
#include "ui/Sprite.h"

namespace tf {

// One shark of the shop's catalogue.
struct Shark {
    TF_RECORD(Shark)

    std::string id;          // preference key of its ownership flag (1 = owned)
    Ref<GameObject> player;  // the model shown in the shop
    Ref<Sprite> icon;        // picture on its list button
    int price = 0;           // coins
};

}  // namespace tf
