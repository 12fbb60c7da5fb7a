#pragma once

#include <string>
#include <vector>

#include "core/Core.h"
#include "ui/Image.h"
#include "ui/Text.h"

namespace tf {

// The pre-menu loading screen: a bar that fills to 0.9, then the main menu,
// with a tip to read meanwhile.
class BeforeLoading : public Behaviour {
public:
    TF_COMPONENT(BeforeLoading, Behaviour)

    Ref<GameObject> tipsPnl;
    Ref<Image> LoadingBar;
    float FillSpeed = 0;
    Ref<Text> tipsTextField;
    std::vector<std::string> Tips;

    void Start() override;
    void Update() override;
    // Shows a tip drawn at random from Tips.
    void showTips();
};

}  // namespace tf
