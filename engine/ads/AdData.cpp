/*
 * Maps ad formats and failure codes to fixed English names, returned as views of string literals,
 * which stay valid for the whole program.
 */
#include "engine/ads/AdData.h"

namespace engine {

std::string_view AdFormatName(AdFormat format)
{
    // There is no default case, so compilers can warn when a new enumerator lacks a name; a value
    // outside the enumeration falls through to "Unknown".
    switch (format)
    {
    case AdFormat::Interstitial:
        return "Interstitial";
    case AdFormat::Rewarded:
        return "Rewarded";
    case AdFormat::RewardedInterstitial:
        return "RewardedInterstitial";
    case AdFormat::Banner:
        return "Banner";
    case AdFormat::MediumRectangle:
        return "MediumRectangle";
    }
    return "Unknown";
}

std::string_view AdFailureCodeName(AdFailureCode code)
{
    switch (code)
    {
    case AdFailureCode::NoAdAvailable:
        return "NoAdAvailable";
    case AdFailureCode::UnknownAdUnit:
        return "UnknownAdUnit";
    case AdFailureCode::NotLoaded:
        return "NotLoaded";
    case AdFailureCode::AnotherAdShowing:
        return "AnotherAdShowing";
    case AdFailureCode::PlaybackFailed:
        return "PlaybackFailed";
    }
    return "Unknown";
}

} // namespace engine
