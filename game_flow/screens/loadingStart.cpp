/*
 * Drives the boot bar: Start shows it and sets isComplete, and Update passes it to FillBar each
 * frame until that returns true, then loads build index 1. The privacy link and the first-start
 * check are separate operations, registered by name in Reflect.
 */
#include "game_flow/screens/loadingStart.h"
#include "game_flow/screens/FillBar.h"

#include "audio/AudioListener.h"
#include "core/Settings.h"
#include "game_flow/PrefKeys.h"
#include "prefs/PlayerPrefs.h"
#include "scene/SceneManager.h"

namespace tf {

void loadingStart::Awake() {
    Time::timeScale = 1;
}

void loadingStart::Start() {
    AudioListener::SetVolume(1);
    Show(loadingBar, true);
    isComplete = true;
}

void loadingStart::Update() {
    if (!isComplete || !fillBar) {
        return;
    }
    if (FillBar(*fillBar, fillSpeed, Time::deltaTime)) {
        SceneManager::LoadScene(1);
        // Keeps later frames from requesting the scene again.
        isComplete = false;
    }
}

void loadingStart::PrivacyPolicyLink() {
    Application::OpenURL(Settings::GetString("links.privacyPolicy"));
}

void loadingStart::CheckFirstTime() {
    // Any nonzero stored value leads to build index 1, and zero leads to the named scene.
    if (PlayerPrefs::GetInt(PrefKeys::Value1) != 0) {
        SceneManager::LoadScene(1);
    } else {
        SceneManager::LoadScene("5_MainScene");
    }
}

void loadingStart::Reflect(TypeBuilder<loadingStart>& t) {
    TF_FIELD(t, loadingBar);
    TF_FIELD(t, fillBar);
    TF_FIELD(t, fillSpeed);
    TF_FIELD(t, isComplete);
    t.Op("PrivacyPolicyLink", &loadingStart::PrivacyPolicyLink);
    t.Op("CheckFirstTime", &loadingStart::CheckFirstTime);
}

TF_REGISTER(loadingStart)

}  // namespace tf
