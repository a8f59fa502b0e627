#pragma once
// How the simulated advertising service behaves: designer data, so tests and headless runs can
// walk every callback path (no fill, display failure, a rewarded ad closed early).
//
// data/assets/Ads/AdSimulation.json, every key optional:
//   { "type": "engine.AdSimulation",
//     "startSeconds"         : delay between the start request and the started callback (0.3)
//     "fillRate"             : chance, 0..1, that a load finds an ad (1)
//     "loadSeconds"          : how long a load takes (0.5)
//     "displaySeconds"       : how long a full-screen ad stays on screen, unscaled time (5)
//     "watchesRewardedToEnd" : false: the player closes rewarded ads halfway, unpaid (true)
//     "displayFailureChance" : chance, 0..1, that a loaded ad fails to show (0)
//     "rewardLabel", "rewardAmount" : what a rewarded ad pays ("reward", 1)
//     "seed"                 : the service's own random seed; 0 takes the run's seed (0) }

#include <cstdint>
#include <string>

#include "engine/scene/Asset.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

struct AdSimulation
{
    float startSeconds = 0.3f;
    float fillRate = 1.0f;
    float loadSeconds = 0.5f;
    float displaySeconds = 5.0f;
    bool watchesRewardedToEnd = true;
    float displayFailureChance = 0.0f;
    std::string rewardLabel = "reward";
    int rewardAmount = 1;
    uint64_t seed = 0;

    // Pulls every value into its range (times not negative, chances in 0..1). Returns the
    // names of the fields it had to change, comma-separated; empty when all were in range.
    std::string Clamp();
};

// The designer's file of the simulation; the service copies it when it first needs it.
class AdSimulationAsset final : public Asset, public AdSimulation
{
public:
    static constexpr const char* ResourcePath = "Ads/AdSimulation";

    static void Describe(TypeBuilder<AdSimulationAsset>& type);
};

} // namespace engine
