#pragma once

#include <memory>

#include "ads_sdk/IAdMediationSdk.h"

namespace tf {

// Where the game finds the ad-mediation SDK. Unless another one is installed
// it is a LocalAdNetwork configured from the settings, created on first use.
class AdMediationSdk {
public:
    // The installed SDK. The reference stays valid until Install or Reset.
    static IAdMediationSdk& Get();
    // Makes `sdk` the one Get returns (tests, tools); null goes back to the
    // default on the next Get.
    static void Install(std::unique_ptr<IAdMediationSdk> sdk);
    static void Reset() { Install(nullptr); }
};

}  // namespace tf
