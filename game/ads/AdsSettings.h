#pragma once
// Account configuration of the advertising service: the account key and the ad unit ids. They
// live in these settings assets only (data/assets/Ads/), never in code, scenes or the log.

#include <string>

#include "engine/scene/Asset.h"
#include "engine/scene/TypeRegistry.h"

namespace Velloran {

// The advertising manager's account.
//   "SdkKey"                : the account key handed to the service before it starts ("")
//   "BannerAdUnitId", "InterstitialAdUnitId", "RewardedAdUnitId" : ad unit ids ("INSERT",
//                             a placeholder the service can't fill)
class AdsManagerSettings final : public engine::Asset
{
public:
    std::string SdkKey;
    std::string BannerAdUnitId = "INSERT";
    std::string InterstitialAdUnitId = "INSERT";
    std::string RewardedAdUnitId = "INSERT";

    static void Describe(engine::TypeBuilder<AdsManagerSettings>& type)
    {
        type.Field("SdkKey", &AdsManagerSettings::SdkKey)
            .Field("BannerAdUnitId", &AdsManagerSettings::BannerAdUnitId)
            .Field("InterstitialAdUnitId", &AdsManagerSettings::InterstitialAdUnitId)
            .Field("RewardedAdUnitId", &AdsManagerSettings::RewardedAdUnitId);
    }
};

// The test panel's own ad units, independent of the manager's.
//   "InterstitialAdUnitId", "RewardedAdUnitId", "RewardedInterstitialAdUnitId",
//   "BannerAdUnitId", "MRecAdUnitId" : ad unit ids ("")
class VNAdTestPanelSettings final : public engine::Asset
{
public:
    std::string InterstitialAdUnitId;
    std::string RewardedAdUnitId;
    std::string RewardedInterstitialAdUnitId;
    std::string BannerAdUnitId;
    std::string MRecAdUnitId;

    static void Describe(engine::TypeBuilder<VNAdTestPanelSettings>& type)
    {
        type.Field("InterstitialAdUnitId", &VNAdTestPanelSettings::InterstitialAdUnitId)
            .Field("RewardedAdUnitId", &VNAdTestPanelSettings::RewardedAdUnitId)
            .Field("RewardedInterstitialAdUnitId", &VNAdTestPanelSettings::RewardedInterstitialAdUnitId)
            .Field("BannerAdUnitId", &VNAdTestPanelSettings::BannerAdUnitId)
            .Field("MRecAdUnitId", &VNAdTestPanelSettings::MRecAdUnitId);
    }
};

} // namespace Velloran
