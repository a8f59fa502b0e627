/*
 * Pulls the simulation's numbers into range and ties the designer file's keys to its fields. Clamp
 * passes the times and chances one by one to ClampField, which corrects a value in place and adds
 * its name to a shared list, so the caller can tell which ones were off. The reward fields and the
 * seed have no limits here.
 */
#include "engine/ads/AdSimulation.h"

#include <algorithm>

namespace engine {

namespace {

void ClampField(float& value, float low, float high, const char* name, std::string& changed)
{
    float clamped = std::clamp(value, low, high);
    // With startSeconds at -2 and fillRate at 1.5, the fields become 0 and 1 and the list reads
    // "startSeconds, fillRate".
    if (clamped != value)
    {
        value = clamped;
        changed += changed.empty() ? name : std::string(", ") + name;
    }
}

} // namespace

std::string AdSimulation::Clamp()
{
    // Ten minutes is far beyond any real delay and keeps sums of times well inside a float.
    constexpr float MaxSeconds = 600.0f;
    std::string changed;
    ClampField(startSeconds, 0.0f, MaxSeconds, "startSeconds", changed);
    ClampField(fillRate, 0.0f, 1.0f, "fillRate", changed);
    ClampField(loadSeconds, 0.0f, MaxSeconds, "loadSeconds", changed);
    ClampField(displaySeconds, 0.0f, MaxSeconds, "displaySeconds", changed);
    ClampField(displayFailureChance, 0.0f, 1.0f, "displayFailureChance", changed);
    return changed;
}

void AdSimulationAsset::Describe(TypeBuilder<AdSimulationAsset>& type)
{
    type.Field("startSeconds", &AdSimulation::startSeconds)
        .Field("fillRate", &AdSimulation::fillRate)
        .Field("loadSeconds", &AdSimulation::loadSeconds)
        .Field("displaySeconds", &AdSimulation::displaySeconds)
        .Field("watchesRewardedToEnd", &AdSimulation::watchesRewardedToEnd)
        .Field("displayFailureChance", &AdSimulation::displayFailureChance)
        .Field("rewardLabel", &AdSimulation::rewardLabel)
        .Field("rewardAmount", &AdSimulation::rewardAmount)
        .Field("seed", &AdSimulation::seed);
}

} // namespace engine
