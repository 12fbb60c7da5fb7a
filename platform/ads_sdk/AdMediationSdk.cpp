/*
 * Holds one mutex-guarded SDK pointer that Get fills on demand and Install replaces.
 */
#include "ads_sdk/AdMediationSdk.h"

#include <mutex>
#include <utility>

#include "ads_sdk/LocalAdNetwork.h"

namespace tf {
namespace {

struct Slot {
    std::mutex mutex;
    std::unique_ptr<IAdMediationSdk> sdk;
};

Slot& Installed() {
    static Slot slot;
    return slot;
}

}  // namespace

IAdMediationSdk& AdMediationSdk::Get() {
    Slot& s = Installed();
    std::lock_guard lock(s.mutex);
    if (!s.sdk) {
        s.sdk = std::make_unique<LocalAdNetwork>();
    }
    return *s.sdk;
}

void AdMediationSdk::Install(std::unique_ptr<IAdMediationSdk> sdk) {
    Slot& s = Installed();
    // Declared outside the locked block so that the replaced SDK is destroyed after the mutex is
    // released; its destructor can then call Get without deadlocking.
    std::unique_ptr<IAdMediationSdk> old;
    {
        std::lock_guard lock(s.mutex);
        old = std::exchange(s.sdk, std::move(sdk));
    }
}

}  // namespace tf
