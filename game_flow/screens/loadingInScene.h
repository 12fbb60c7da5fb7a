#pragma once

#include "core/Core.h"
#include "ui/Image.h"

namespace tf {

// A loading overlay inside a scene: while it shows, the banner holder is
// hidden; once its bar is full the overlay's canvas goes away.
class loadingInScene : public Behaviour {
public:
    TF_COMPONENT(loadingInScene, Behaviour)

    Ref<GameObject> MainCanvas;
    Ref<Image> fillBar;
    float fillSpeed = 0;
    Ref<GameObject> BannerAdOject;  // optional
    bool isComplete = false;

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;
};

}  // namespace tf
