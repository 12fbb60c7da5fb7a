/*
 * Requests the banner on enable and hides it on disable, doing nothing when there is no ads
 * service.
 */
#include "ads/ShowBanner.h"

#include "ads/AdsManager.h"

namespace tf {

void ShowBanner::OnEnable() {
    if (AdsManager::Instance) {
        AdsManager::Instance->ShowBanner();
    }
}

void ShowBanner::OnDisable() {
    if (AdsManager::Instance) {
        AdsManager::Instance->HideBanner();
    }
}

void ShowBanner::Reflect(TypeBuilder<ShowBanner>&) {}

TF_REGISTER(ShowBanner)

}  // namespace tf
