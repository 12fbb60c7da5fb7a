#pragma once

#include <string>
#include <string_view>

namespace tf {

// The ad formats the mediation SDK serves.
enum class AdUnitFormat { Banner, MRec, Interstitial, Rewarded, RewardedInterstitial };

constexpr std::string_view AdUnitFormatName(AdUnitFormat format) {
    switch (format) {
        case AdUnitFormat::Banner:
            return "Banner";
        case AdUnitFormat::MRec:
            return "MREC";
        case AdUnitFormat::Interstitial:
            return "Interstitial";
        case AdUnitFormat::Rewarded:
            return "Rewarded";
        case AdUnitFormat::RewardedInterstitial:
            return "Rewarded Interstitial";
    }
    return "Unknown";
}

// Banner and MREC formats stay on screen beside the game; the others take the
// whole screen until the player closes them.
constexpr bool IsFullscreenFormat(AdUnitFormat format) {
    return format == AdUnitFormat::Interstitial || format == AdUnitFormat::Rewarded ||
           format == AdUnitFormat::RewardedInterstitial;
}

// Where a banner or MREC is created on the screen.
enum class AdViewPosition {
    TopLeft,
    TopCenter,
    TopRight,
    Centered,
    CenterLeft,
    CenterRight,
    BottomLeft,
    BottomCenter,
    BottomRight,
};

// What the SDK says about an ad it loaded, showed or was paid for.
struct AdInfo {
    std::string adUnitIdentifier;
    AdUnitFormat format = AdUnitFormat::Interstitial;
    std::string networkName;
    std::string placement;
    double revenue = 0;  // in dollars; 0 until the impression was paid
};

// Why a load or a show failed.
enum class AdErrorCode {
    Unspecified = -1,
    NoFill = 204,
    AdLoadFailed = -5001,
    NetworkError = -1000,
    NetworkTimeout = -1001,
    NoNetwork = -1009,
    FullscreenAdAlreadyShowing = -23,
    FullscreenAdNotReady = -24,
    InvalidAdUnitId = -5603,
};

// The error code's name as the enumeration spells it ("NoFill").
constexpr std::string_view AdErrorCodeName(AdErrorCode code) {
    switch (code) {
        case AdErrorCode::Unspecified:
            return "Unspecified";
        case AdErrorCode::NoFill:
            return "NoFill";
        case AdErrorCode::AdLoadFailed:
            return "AdLoadFailed";
        case AdErrorCode::NetworkError:
            return "NetworkError";
        case AdErrorCode::NetworkTimeout:
            return "NetworkTimeout";
        case AdErrorCode::NoNetwork:
            return "NoNetwork";
        case AdErrorCode::FullscreenAdAlreadyShowing:
            return "FullscreenAdAlreadyShowing";
        case AdErrorCode::FullscreenAdNotReady:
            return "FullscreenAdNotReady";
        case AdErrorCode::InvalidAdUnitId:
            return "InvalidAdUnitId";
    }
    return "Unspecified";
}

struct AdErrorInfo {
    AdErrorCode code = AdErrorCode::Unspecified;
    std::string message;
};

// What a rewarded format grants, as configured for its ad unit.
struct AdReward {
    std::string label;
    int amount = 0;
};

}  // namespace tf
