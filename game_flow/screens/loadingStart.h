#pragma once

#include "core/Core.h"
#include "ui/Image.h"

namespace tf {

// The boot bar: once consent is given it fills at fillSpeed per second and,
// full, leads on to the scene of build index 1 (the pre-menu loading screen).
class loadingStart : public Behaviour {
public:
    TF_COMPONENT(loadingStart, Behaviour)

    Ref<GameObject> loadingBar;
    Ref<Image> fillBar;
    float fillSpeed = 0;
    bool isComplete = false;  // the bar is filling

    void Awake() override;
    void Start() override;
    void Update() override;
    void PrivacyPolicyLink();
    // Sends a first start to "5_MainScene", later ones to build index 1.
    void CheckFirstTime();
};

}  // namespace tf
