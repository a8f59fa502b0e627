/*
 * Holds the resource amounts between load and save, and pays designer-event amounts into them.
 * OnCreate builds the database's dictionary and loads the record; after that, AddToResource
 * changes an amount, tells the resource's listeners and saves. ResourceAdder is a thin caller of
 * it that works with one designer-set resource. The dictionary decides which ids exist, while the
 * saved map holds their amounts.
 */
#include "game/economy/ResourceManager.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/store/SaveStore.h"
#include "game/economy/EconomyMath.h"
#include "game/gameplay/AudioManager.h"

namespace Qelvo {

// ResourceManager ----------------------------------------------------------------------------------

void ResourceManager::OnCreate()
{
    if (resourceDatabase)
        resourceDatabase->InitializeDictionary();
    else
        engine::Log::Warning("ResourceManager on '" + GetObject().Path() +
                             "' has no resourceDatabase; no resource is listed");
    // Must follow InitializeDictionary: the starting amounts are read from the dictionary, which
    // is empty until then.
    LoadResources();
}

void ResourceManager::OnTeardown()
{
    SaveResources();
}

bool ResourceManager::IsListed(int id) const
{
    // Asks the dictionary, not the saved map: an id stored earlier but no longer listed stays in
    // the record, yet can't be read or changed through this class.
    return resourceDatabase && resourceDatabase->Dictionary.contains(id);
}

SavedResourceMap ResourceManager::StartingAmounts() const
{
    SavedResourceMap amounts;
    if (resourceDatabase)
        for (const auto& [id, resource] : resourceDatabase->Dictionary)
            amounts[id].Amount = resource->GetStartingAmount();
    return amounts;
}

void ResourceManager::LoadResources()
{
    // A first start stores the starting amounts; an unreadable record is logged and answered
    // with them.
    savedResourceDatabase = engine::SaveStore::LoadOrCreate(_saveFileKey, StartingAmounts());
    // Resources added to the list after the record was stored start at their starting amount.
    for (const auto& [id, entry] : StartingAmounts())
        savedResourceDatabase.try_emplace(id, entry);
}

void ResourceManager::SaveResources()
{
    engine::SaveStore::Save(_saveFileKey, savedResourceDatabase);
}

// Example: with 30 held, adding -50 gives -20, so 0 is stored and -20 returned. With 80 held the
// same call stores 30 and returns 0.
int ResourceManager::AddToResource(int id, int amountToAdd)
{
    int result = 0;
    if (IsListed(id))
    {
        SavedResourceData& entry = savedResourceDatabase[id];
        // Saturation matters beyond the limit itself: a large gain that wrapped below zero would
        // be taken for a shortfall by the test that follows.
        int amount = SaturatingAdd(entry.Amount, amountToAdd);
        if (amount < 0)
        {
            result = amount;
            amount = 0;
        }
        // Stored before the event is raised, because handlers read the new amount back from this
        // store.
        entry.Amount = amount;
        ResourceData* resource = resourceDatabase->Dictionary.at(id);
        if (resource->UpdatedAmount.HasListeners())
            resource->UpdatedAmount.Invoke();
        SaveResources();
    }
    else
    {
        // Nothing is there to take: reporting no shortfall would let a pay-in spot unlock for free.
        if (amountToAdd < 0)
            result = amountToAdd;
        engine::Log::Warning("ResourceManager on '" + GetObject().Path() + "': resource id " + std::to_string(id) +
                             " is not in the resource list; nothing was added");
    }
    // Played for every call, listed or not. Only a scene made in code lacks the audio manager.
    if (Velloran::AudioManager* audio = _audioManager.Get())
        audio->PlaySfxOneShot(SfxType::Cash, 0.2f);
    return result;
}

int ResourceManager::GetRemainingResource(int id) const
{
    if (!IsListed(id))
        return 0;
    // find is used because operator[] would insert a missing entry and can't be called in a const
    // method.
    auto found = savedResourceDatabase.find(id);
    return found == savedResourceDatabase.end() ? 0 : found->second.Amount;
}

void ResourceManager::Describe(engine::TypeBuilder<ResourceManager>& type)
{
    type.Field("resourceDatabase", &ResourceManager::resourceDatabase)
        .Inject("_audioManager", &ResourceManager::_audioManager);
}

// ResourceAdder --------------------------------------------------------------------------------------

void ResourceAdder::AddToResource(int amountToAdd)
{
    ResourceManager* manager = _resourceManager.Get();
    // Both are needed; when both are missing, the warning names only the manager.
    if (!manager || !resourceToAdd)
    {
        engine::Log::Warning("ResourceAdder on '" + GetObject().Path() + "' has no " +
                             (manager ? "resourceToAdd" : "resource manager") + "; nothing was added");
        return;
    }
    // The returned shortfall is dropped, so a negative amount takes what is there and the event's
    // sender learns nothing of the rest. A resource with Id -1 ends in the unlisted branch there.
    manager->AddToResource(resourceToAdd->Id, amountToAdd);
}

void ResourceAdder::Describe(engine::TypeBuilder<ResourceAdder>& type)
{
    // Operation exposes the method by name, which lets designer events call it.
    type.Inject("_resourceManager", &ResourceAdder::_resourceManager)
        .Field("resourceToAdd", &ResourceAdder::resourceToAdd)
        .Operation("AddToResource", &ResourceAdder::AddToResource);
}

} // namespace Qelvo
