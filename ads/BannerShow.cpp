/*
 * Ties the banner to this component being enabled, and skips the call when no ads service exists.
 */
#include "ads/BannerShow.h"

#include "ads/AdsManager.h"

namespace tf {

void BannerShow::OnEnable() {
    if (AdsManager::Instance) {
        AdsManager::Instance->ShowBanner();
    }
}

void BannerShow::OnDisable() {
    if (AdsManager::Instance) {
        AdsManager::Instance->HideBanner();
    }
}

void BannerShow::Reflect(TypeBuilder<BannerShow>&) {}

TF_REGISTER(BannerShow)

}  // namespace tf
