/*
 * Advances a bar each frame and hides MainCanvas when FillBar reports it full. Enabling the
 * component hides the banner holder, and disabling it shows the holder again.
 */
#include "game_flow/screens/loadingInScene.h"
#include "game_flow/screens/FillBar.h"

namespace tf {

void loadingInScene::OnEnable() {
    Show(BannerAdOject, false);
}

void loadingInScene::OnDisable() {
    Show(BannerAdOject, true);
}

void loadingInScene::Start() {
    Time::timeScale = 1;
    // Here true means the bar is still filling; Update clears it so that the finishing steps run
    // once.
    isComplete = true;
}

void loadingInScene::Update() {
    if (!isComplete || !fillBar) {
        return;
    }
    if (FillBar(*fillBar, fillSpeed, Time::deltaTime)) {
        isComplete = false;
        fillBar->SetFillAmount(0);
        Show(MainCanvas, false);
    }
}

void loadingInScene::Reflect(TypeBuilder<loadingInScene>& t) {
    TF_FIELD(t, MainCanvas);
    TF_FIELD(t, fillBar);
    TF_FIELD(t, fillSpeed);
    TF_FIELD(t, BannerAdOject);
    TF_FIELD(t, isComplete);
}

TF_REGISTER(loadingInScene)

}  // namespace tf
