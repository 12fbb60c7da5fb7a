#include "ads/Interstitial.h"

#include "ads/AdsManager.h"
#include "scene/SceneManager.h"

namespace tf {

void Interstitial::OnEnable() {
    if (onButton) {
        click_.Listen(GetComponent<Button>(), *this, &Interstitial::Clicked);
    }
    if (onEnable && AdsManager::Instance) {
        AdsManager::Instance->ShowInterstitial(SceneManager::GetActiveScene().name);
    }
}

void Interstitial::OnDisable() {
    click_.Stop();
}

void Interstitial::Clicked() {
    // The press does not look for the service first; without one the
    // listener fails and the engine logs it.
    AdsManager::Instance->ShowInterstitial(SceneManager::GetActiveScene().name);
}

void Interstitial::Reflect(TypeBuilder<Interstitial>& t) {
    TF_FIELD(t, onEnable);
    TF_FIELD(t, onButton);
}

TF_REGISTER(Interstitial)

}  // namespace tf
