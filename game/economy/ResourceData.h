#pragma once
// The resources the game counts: one data asset per resource, and the database asset whose list
// position is a resource's id (position 0 is money).

#include <map>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Asset.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/Sprite.h"

namespace Qelvo {

class ResourceData final : public engine::Asset
{
public:
    static constexpr const char* AssetMenu = "Qelvo/Create Resource Data";
    static constexpr const char* DefaultFileName = "ResourceData";

    // Raised after every change of this resource's amount; handlers read the new amount from
    // the store. The asset outlives scenes, so components remove their handlers at teardown.
    engine::Event<> UpdatedAmount;
    // The list position in the database, set when the store is created (not designer data).
    // -1 for a resource that no store lists, so paying with it never takes resource 0.
    int Id = -1;
    std::string Name;                 // display name
    engine::Sprite* Icon = nullptr;   // counter icon; may be null

    int GetStartingAmount() const { return startingAmount; }

    static void Describe(engine::TypeBuilder<ResourceData>& type)
    {
        type.Field("Name", &ResourceData::Name)
            .Field("Icon", &ResourceData::Icon)
            .Field("startingAmount", &ResourceData::startingAmount);
    }

    // For assets made in code (tests, tools).
    void SetStartingAmount(int amount) { startingAmount = amount; }

private:
    int startingAmount = 0;   // held at the very first start
};

class ResourceDatabase final : public engine::Asset
{
public:
    static constexpr const char* AssetMenu = "Qelvo/Create Resource Database";
    static constexpr const char* DefaultFileName = "Resource Database";

    // Resource id -> asset, built by InitializeDictionary; empty until then. An empty slot of the
    // list leaves its id out.
    std::map<int, ResourceData*> Dictionary;

    // Rebuilds Dictionary and gives each listed asset its position as Id.
    void InitializeDictionary();

    int Count() const { return static_cast<int>(idWiseResource.size()); }
    // The asset at list position `id`; null outside the list or for an empty slot.
    ResourceData* At(int id) const;

    static void Describe(engine::TypeBuilder<ResourceDatabase>& type)
    {
        type.Field("idWiseResource", &ResourceDatabase::idWiseResource);
    }

    // For assets made in code (tests, tools).
    void SetResources(std::vector<ResourceData*> resources) { idWiseResource = std::move(resources); }

private:
    std::vector<ResourceData*> idWiseResource;   // position = id; position 0 is money
};

} // namespace Qelvo
