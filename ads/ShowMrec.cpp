/*
 * Links the MREC to this component being enabled. Enabling and disabling go through the same two
 * methods that are registered by name, so every route shares the test for a missing service.
 */
#include "ads/ShowMrec.h"

#include "ads/AdsManager.h"

namespace tf {

void ShowMrec::OnEnable() {
    ShowMrecAd();
}

void ShowMrec::OnDisable() {
    HideMrecAd();
}

void ShowMrec::ShowMrecAd() {
    if (AdsManager::Instance) {
        AdsManager::Instance->ShowMrec();
    }
}

void ShowMrec::HideMrecAd() {
    if (AdsManager::Instance) {
        AdsManager::Instance->HideMrec();
    }
}

void ShowMrec::Reflect(TypeBuilder<ShowMrec>& t) {
    t.Op("ShowMrecAd", &ShowMrec::ShowMrecAd);
    t.Op("HideMrecAd", &ShowMrec::HideMrecAd);
}

TF_REGISTER(ShowMrec)

}  // namespace tf
