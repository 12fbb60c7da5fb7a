/*
 * Drives the loading screen: Start empties the bar, Update fills it by FillSpeed per second and
 * asks for the main menu once it reaches 0.9. The bar measures time, not loading progress. The way
 * on needs both a LoadingBar and a positive FillSpeed; showTips works apart from this, when called
 * by name.
 */
#include "game_flow/screens/BeforeLoading.h"

#include "scene/SceneManager.h"

namespace tf {

void BeforeLoading::Start() {
    if (LoadingBar) {
        LoadingBar->SetFillAmount(0);
    }
}

void BeforeLoading::Update() {
    if (!LoadingBar) {
        return;
    }
    // With FillSpeed 0.3 the bar takes about three seconds to reach 0.9.
    if (LoadingBar->fillAmount() <= 0.9f) {
        LoadingBar->SetFillAmount(LoadingBar->fillAmount() + FillSpeed * Time::deltaTime);
    }
    // Asked every frame until the switch; the scene manager keeps one load.
    if (LoadingBar->fillAmount() >= 0.9f) {
        SceneManager::LoadScene("MainMenu");
    }
}

void BeforeLoading::showTips() {
    if (Tips.empty() || !tipsTextField) {
        return;
    }
    tipsTextField->text = Tips[Random::Range(0, static_cast<int>(Tips.size()))];
}

void BeforeLoading::Reflect(TypeBuilder<BeforeLoading>& t) {
    TF_FIELD(t, tipsPnl);
    TF_FIELD(t, LoadingBar);
    TF_FIELD(t, FillSpeed);
    TF_FIELD(t, tipsTextField);
    TF_FIELD(t, Tips);
    t.Op("showTips", &BeforeLoading::showTips);
}

TF_REGISTER(BeforeLoading)

}  // namespace tf
