#pragma once

#include "core/Reflection.h"

namespace tf {

// The kinds of advert an impression can be of.
enum class AdFormat { Banner = 0, MREC = 1, Interstitial = 2, Rewarded = 3, AppOpen = 4 };
TF_ENUM_NAMES(AdFormat, "Banner", "MREC", "Interstitial", "Rewarded", "AppOpen")

}  // namespace tf
