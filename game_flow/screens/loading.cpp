/*
 * Runs a background scene load and a fill bar side by side. Start launches the coroutine, Update
 * advances the bar, and the shared async handle joins the two.
 */
#include "game_flow/screens/loading.h"

namespace tf {

void loading::Start() {
    Time::timeScale = 1;
    if (imgLoadingFill) {
        imgLoadingFill->SetFillAmount(0);
        StartCoroutine(LoadNextScene());
    }
}

Coroutine loading::LoadNextScene() {
    co_await WaitForEndOfFrame();
    const int next = SceneManager::GetActiveScene().buildIndex + 1;
    async = SceneManager::LoadSceneAsync(next);
    Log::Info("loading: scene " + std::to_string(next) + " in the background");
    // Without this the next scene would take over as soon as it had loaded, however full the bar
    // was.
    if (async) {
        async->allowSceneActivation = false;
    }
}

void loading::Update() {
    if (!imgLoadingFill) {
        return;
    }
    if (imgLoadingFill->fillAmount() < 0.99f) {
        imgLoadingFill->SetFillAmount(imgLoadingFill->fillAmount() + Time::deltaTime * fillSpeed);
        return;
    }
    imgLoadingFill->SetFillAmount(1);
    // Reached on each frame once the bar is full, so a handle that arrives late is still released.
    if (async) {
        async->allowSceneActivation = true;
    }
}

void loading::Reflect(TypeBuilder<loading>& t) {
    TF_FIELD(t, imgLoadingFill);
    TF_FIELD(t, fillSpeed);
}

TF_REGISTER(loading)

}  // namespace tf
