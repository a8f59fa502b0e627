#pragma once
// The template's in-memory resource wallet: float amounts per resource asset, reported to
// listeners after every change. The game's own money and experience do not go through it.

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/scene/Asset.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/Sprite.h"

namespace Velloran::Player {

class ResourceCollectible;

// One resource the wallet can hold. Not the game's own resource asset; no code reads its fields.
//
// Filled from a data file:
//   "resourceId"            : a number for the designer's own use (0)
//   "unitPreviewSprite"     : "asset:" sprite (none)
//   "unitPreviewObject"     : "template:" of a preview object (none)
//   "unitCollectibleObject" : "template:" whose root carries a ResourceCollectible (none)
class ResourceData final : public engine::Asset
{
public:
    static constexpr const char* AssetMenu = "Velloran/New ResourceData";
    static constexpr const char* DefaultFileName = "ResourceData";

    int32_t resourceId = 0;
    engine::Sprite* unitPreviewSprite = nullptr;   // may be null
    engine::TemplateRef unitPreviewObject;         // may be empty
    engine::TemplateRef unitCollectibleObject;     // may be empty

    // The asset's file name without its folder ("Gem" for "Wallet/Gem"); empty when made in memory.
    std::string Name() const;

    static void Describe(engine::TypeBuilder<ResourceData>& type);
};

// Amounts per resource, in the order the resources first entered. A resource appears once.
class ResourceAmounts
{
public:
    using Entry = std::pair<ResourceData*, float>;

    // The amount held for `resource`, or null when it never entered.
    const float* Find(const ResourceData* resource) const;
    // The amount held for `resource`; a resource not held yet enters with 0.
    float& operator[](ResourceData* resource);

    size_t Count() const { return entries.size(); }
    std::vector<Entry>::const_iterator begin() const { return entries.begin(); }
    std::vector<Entry>::const_iterator end() const { return entries.end(); }

private:
    std::vector<Entry> entries;
};

// A resource amount as a plain value. No code uses it.
struct ResourceEntity
{
    int32_t resourceId = 0;
    float amount = 0.0f;

    ResourceEntity() = default;
    ResourceEntity(int32_t resourceId, float amount) : resourceId(resourceId), amount(amount) {}
};

// Marks a collectible object with the resource it stands for. No behaviour.
//
// Filled from a scene file:
//   "resource" : "asset:" of a Velloran.Player.ResourceData (none)
class ResourceCollectible final : public engine::Component
{
public:
    ResourceData* resource = nullptr;   // may be null

    static void Describe(engine::TypeBuilder<ResourceCollectible>& type)
    {
        type.Field("resource", &ResourceCollectible::resource);
    }
};

// Every reported amount is 0 or more: each change ends by clamping the whole map (a NaN
// amount becomes 0) and replacing it with the clamped copy, so a listener that kept the map of
// an earlier update holds a stale copy.
//
// Filled from a scene file:
//   "possibleResources"    : list of "asset:" Velloran.Player.ResourceData (empty)
//   "defaultResourceIndex" : the position of the default resource in that list (0)
//
// Designer events may call "LogResources" (the "Log Resource Values" menu item).
class PlayerResource : public engine::Component
{
public:
    static constexpr const char* LogResourcesLabel = "Log Resource Values";

    // Designer fields ---------------------------------------------------------------------------------
    std::vector<ResourceData*> possibleResources;   // entries may be null
    int32_t defaultResourceIndex = 0;

    // Notifications ------------------------------------------------------------------------------------
    engine::Event<const ResourceAmounts&> OnResourceUpdated;   // after every change, with the live map
    engine::Event<ResourceData*, float> OnGainUnit;            // after a gain of about one, with the new amount

    // Reading -------------------------------------------------------------------------------------------
    const std::vector<ResourceData*>& PossibleResources() const { return possibleResources; }
    const ResourceAmounts& Resources() const { return _resources; }
    // Replaces the map, then clamps it; listeners hear of it with the next change.
    void SetResources(ResourceAmounts resources);
    // possibleResources[defaultResourceIndex]; null when the index names no entry or the entry is empty.
    ResourceData* DefaultResource() const;

    // Changing ----------------------------------------------------------------------------------------
    // The default resource gains `value`; without a default resource it logs why and changes nothing.
    virtual void GainResourceDefault(float value);
    // Adds `value` (a resource not held yet enters with it); a gain within 0.1 of one raises
    // OnGainUnit. A null resource is logged and changes nothing.
    virtual void GainResource(ResourceData* resourceData, float value);
    // Takes `reduceBy` off the amount, down to 0 at most (a resource not held counts as 0).
    void ReduceResourceBy(ResourceData* requiredResource, float reduceBy);
    // Clamps the map and raises OnResourceUpdated.
    virtual void ResourceUpdateEvent();

    // Designer tooling: logs "<resource name>: <amount>" for each resource held.
    void LogResources() const;

    static void Describe(engine::TypeBuilder<PlayerResource>& type);

private:
    // Builds the clamped copy and puts it in place of the map.
    void ForceClampResources();

    ResourceAmounts _resources;
};

} // namespace Velloran::Player
