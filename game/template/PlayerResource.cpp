/*
 * Keeps the wallet's amounts in a small list searched by asset address. A gain or a reduction
 * edits one entry in place, then goes through ResourceUpdateEvent, which rebuilds the list with
 * clamped amounts before it tells the listeners. References into the list therefore last only
 * until the next insertion or clamp. Failed gains and reductions are logged with the object's path
 * and leave the amounts as they were.
 */
#include "game/template/PlayerResource.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <functional>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace Velloran::Player {

namespace {

// As the game writes numbers in texts: the shortest form that reads back the same ("2.5", "5").
std::string NumberText(float value)
{
    char text[32];
    auto result = std::to_chars(text, text + sizeof text, value);
    // to_chars writes no terminating zero, so the end pointer it returns sets the length.
    return std::string(text, result.ptr);
}

constexpr float UnitGain = 1.0f;
// A gain of 1.05 counts as a unit and 0.85 does not; 1.1f also fails, because its distance from 1
// comes out just above 0.1f.
constexpr float UnitGainTolerance = 0.1f;   // strictly below, in single precision

} // namespace

// Resource asset ----------------------------------------------------------------------------------------

std::string ResourceData::Name() const
{
    const std::string& path = ResourcePath();
    // For "Wallet/Gem" the slash is at 6, so the name starts at 7; a path without a slash is
    // returned whole.
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

void ResourceData::Describe(engine::TypeBuilder<ResourceData>& type)
{
    type.Field("resourceId", &ResourceData::resourceId)
        .Field("unitPreviewSprite", &ResourceData::unitPreviewSprite)
        .Field("unitPreviewObject", &ResourceData::unitPreviewObject)
        .Field("unitCollectibleObject", &ResourceData::unitCollectibleObject);
}

// Amounts -----------------------------------------------------------------------------------------------

const float* ResourceAmounts::Find(const ResourceData* resource) const
{
    for (const Entry& entry : entries)
        if (entry.first == resource)
            return &entry.second;
    return nullptr;
}

float& ResourceAmounts::operator[](ResourceData* resource)
{
    for (Entry& entry : entries)
        if (entry.first == resource)
            return entry.second;
    // Growing the vector can move its entries, so a reference returned earlier may dangle after
    // this.
    entries.emplace_back(resource, 0.0f);
    return entries.back().second;
}

// Wallet ------------------------------------------------------------------------------------------------

void PlayerResource::SetResources(ResourceAmounts resources)
{
    _resources = std::move(resources);
    ForceClampResources();
}

ResourceData* PlayerResource::DefaultResource() const
{
    // The negative test comes before the cast to an unsigned type. An index equal to the size is
    // refused too, so an empty list gives null even for index 0.
    if (defaultResourceIndex < 0 || static_cast<size_t>(defaultResourceIndex) >= possibleResources.size())
        return nullptr;
    return possibleResources[static_cast<size_t>(defaultResourceIndex)];
}

void PlayerResource::GainResourceDefault(float value)
{
    ResourceData* resource = DefaultResource();
    if (!resource)
    {
        // DefaultResource returns null for two reasons; this tells an empty slot from an index
        // outside the list, so that the message names the right one.
        const bool inList = defaultResourceIndex >= 0 && static_cast<size_t>(defaultResourceIndex) < possibleResources.size();
        engine::Log::Error("PlayerResource on '" + GetObject().Path() + "' has no default resource: " +
                           (inList ? "possibleResources[" + std::to_string(defaultResourceIndex) + "] is empty"
                                   : "defaultResourceIndex " + std::to_string(defaultResourceIndex) +
                                         " is outside possibleResources (" + std::to_string(possibleResources.size()) +
                                         " entries)") +
                           "; " + NumberText(value) + " was not gained");
        return;
    }
    GainResource(resource, value);
}

void PlayerResource::GainResource(ResourceData* resourceData, float value)
{
    // A null key would otherwise enter the list as an entry, and LogResources calls Name() on each
    // key.
    if (!resourceData)
    {
        engine::Log::Error("PlayerResource on '" + GetObject().Path() + "': GainResource was given no resource; " +
                           NumberText(value) + " was not gained");
        return;
    }
    float& amount = _resources[resourceData];
    amount += value;
    // Raised before the general update, so unit listeners hear of the gain first. Gains near 1
    // count whatever the total is.
    if (std::fabs(value - UnitGain) < UnitGainTolerance && OnGainUnit.HasListeners())
        OnGainUnit.Invoke(resourceData, amount);
    // The clamp inside replaces the list, so `amount` must not be used after this call.
    ResourceUpdateEvent();
}

void PlayerResource::ReduceResourceBy(ResourceData* requiredResource, float reduceBy)
{
    if (!requiredResource)
    {
        engine::Log::Error("PlayerResource on '" + GetObject().Path() + "': ReduceResourceBy was given no resource; " +
                           "nothing was taken");
        return;
    }
    float& amount = _resources[requiredResource];
    // Taking 5 from 3 leaves 0, not -2. A negative `reduceBy` adds to the amount without raising
    // OnGainUnit.
    amount = std::max(amount - reduceBy, 0.0f);
    ResourceUpdateEvent();
}

void PlayerResource::ResourceUpdateEvent()
{
    // Clamping comes first so that listeners never receive a negative or NaN amount.
    ForceClampResources();
    if (OnResourceUpdated.HasListeners())
        OnResourceUpdated.Invoke(_resources);
}

void PlayerResource::ForceClampResources()
{
    ResourceAmounts clamped;
    // NaN needs its own test: std::max(NaN, 0.0f) compares false and would return the NaN.
    // Inserting in iteration order keeps the order of entry.
    for (const auto& [resource, amount] : _resources)
        clamped[resource] = std::isnan(amount) ? 0.0f : std::max(amount, 0.0f);
    _resources = std::move(clamped);
}

void PlayerResource::LogResources() const
{
    for (const auto& [resource, amount] : _resources)
        engine::Log::Info(resource->Name() + ": " + NumberText(amount));
}

void PlayerResource::Describe(engine::TypeBuilder<PlayerResource>& type)
{
    type.Field("possibleResources", &PlayerResource::possibleResources)
        .Field("defaultResourceIndex", &PlayerResource::defaultResourceIndex)
        .Operation("LogResources", std::function<void(PlayerResource&)>([](PlayerResource& self) { self.LogResources(); }));
}

} // namespace Velloran::Player
