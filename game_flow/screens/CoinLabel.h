#pragma once

#include <climits>
#include "core/Core.h"

#include "ui/Text.h"

namespace tf {

// Shows the coin balance in a label, kept up to date.
class CoinLabel : public Behaviour {
public:
    TF_COMPONENT(CoinLabel, Behaviour)

    Ref<Text> label;

    void Update() override;

private:
    int shown_ = INT_MIN;  // the balance written last; the label changes only with it
};

}  // namespace tf
