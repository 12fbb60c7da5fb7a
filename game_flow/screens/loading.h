#pragma once

#include <memory>

#include "core/Core.h"
#include "scene/SceneManager.h"
#include "ui/Image.h"

namespace tf {

// The "Loading" scene: loads the scene after it in the build list (the
// gameplay scene) in the background while the bar fills for about ten
// seconds; the switch waits for both the full bar and the finished load.
class loading : public Behaviour {
public:
    TF_COMPONENT(loading, Behaviour)

    std::shared_ptr<AsyncOperation> async;
    Ref<Image> imgLoadingFill;
    float fillSpeed = 0.1f;

    void Start() override;
    void Update() override;

private:
    Coroutine LoadNextScene();
};

}  // namespace tf
