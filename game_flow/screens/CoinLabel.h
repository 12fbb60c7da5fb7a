#pragma once

#include "core/Core.h"
#include "ui/Text.h"

namespace tf {

// Shows the coin balance in a label, kept up to date.
class CoinLabel : public Behaviour {
public:
    TF_COMPONENT(CoinLabel, Behaviour)

    Ref<Text> label;

    void Update() override;
};

}  // namespace tf
