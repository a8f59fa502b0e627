#pragma once
// What the advertising service hands the game with its callbacks: the kinds of ad, why a load
// or a display failed, what the service knows about an ad, and what a rewarded ad pays.

#include <optional>
#include <string>
#include <string_view>

namespace engine {

enum class AdFormat
{
    Interstitial = 0,           // full screen, closes by itself
    Rewarded = 1,               // full screen, pays when watched to the end
    RewardedInterstitial = 2,   // full screen, pays like a rewarded one
    Banner = 3,                 // a strip at the top or bottom of the screen
    MediumRectangle = 4,        // a larger box
};

inline bool IsFullScreen(AdFormat format)
{
    return format == AdFormat::Interstitial || format == AdFormat::Rewarded ||
           format == AdFormat::RewardedInterstitial;
}

inline bool IsView(AdFormat format)
{
    return format == AdFormat::Banner || format == AdFormat::MediumRectangle;
}

inline bool PaysReward(AdFormat format)
{
    return format == AdFormat::Rewarded || format == AdFormat::RewardedInterstitial;
}

// "Interstitial", "Rewarded", "RewardedInterstitial", "Banner", "MediumRectangle".
std::string_view AdFormatName(AdFormat format);

// Why a load or a display failed. The game logs these by name (AdFailureCodeName).
enum class AdFailureCode
{
    NoAdAvailable = 0,      // the load found no ad to fill the request
    UnknownAdUnit = 1,      // the ad unit id is not one the account could have (a placeholder)
    NotLoaded = 2,          // a show without a loaded ad
    AnotherAdShowing = 3,   // a show while another full-screen ad is on screen
    PlaybackFailed = 4,     // the ad was loaded but could not be put on screen
};

std::string_view AdFailureCodeName(AdFailureCode code);

struct AdFailure
{
    AdFailureCode code = AdFailureCode::NoAdAvailable;
    std::string message;   // a sentence for people; never holds an ad unit id
};

// The service's information about one ad.
struct AdDetails
{
    AdFormat format = AdFormat::Interstitial;
    std::string adUnitId;
    // The placement the game passed when it showed the ad; none before a show, or when the
    // show passed none.
    std::optional<std::string> placement;
};

// What a rewarded ad pays, as the account configures it.
struct AdPayout
{
    std::string label;
    int amount = 0;
};

// What the service reports once it has started.
struct AdStartInfo
{
    bool accountKeySet = false;   // a non-empty account key was given before the start
};

// Where a banner or medium rectangle sits: horizontally centred, at this edge or the middle.
enum class AdViewAnchor
{
    Top = 0,
    Middle = 1,
    Bottom = 2,
};

} // namespace engine
