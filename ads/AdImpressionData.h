#pragma once

#include <string>
#include <utility>

#include "ads/AdFormat.h"

namespace tf {

// One advert impression: the ad unit it was shown in and its format.
struct AdImpressionData {
    AdImpressionData(std::string adUnit, AdFormat format)
        : AdUnit(std::move(adUnit)), Format(format) {}

    std::string AdUnit;
    AdFormat Format;
};

}  // namespace tf
