#pragma once
// The scene's single store of the resource amounts held, and the designer-event hook that pays
// resources out through it.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/scene/TypeRegistry.h"
#include "game/economy/EconomyRecords.h"
#include "game/economy/ResourceData.h"

namespace Velloran {
class AudioManager;
}

namespace Qelvo {

// Loads the amounts at creation (record "ResourceDatabase", see EconomyRecords.h), changes them
// only through AddToResource, saves after every change and again at teardown.
class ResourceManager final : public engine::Component
{
public:
    // Raised by pay-in spots with the resource id when they start and stop taking it.
    engine::Event<int> DroppingResource;
    engine::Event<int> FinishedDroppingResource;

    // Adds a signed amount to a listed resource, never letting it go below zero, then raises the
    // resource's UpdatedAmount and saves; every call plays the cash sound. Returns 0, or the
    // negative shortfall: the part of a payment that was not there to take. An unlisted id
    // changes nothing, so a payment to it is short by the whole amount (a warning is logged).
    // Sums beyond the int range are held at its maximum.
    int AddToResource(int id, int amountToAdd);
    // The amount held; 0 for an id that is not in the list.
    int GetRemainingResource(int id) const;

    void OnCreate() override;
    void OnTeardown() override;

    static void Describe(engine::TypeBuilder<ResourceManager>& type);

private:
    void LoadResources();
    void SaveResources();
    SavedResourceMap StartingAmounts() const;
    bool IsListed(int id) const;

    ResourceDatabase* resourceDatabase = nullptr;   // designer-set; null counts as an empty list
    std::string _saveFileKey = "ResourceDatabase";
    SavedResourceMap savedResourceDatabase;         // resource id -> amount held
    engine::Handle<Velloran::AudioManager> _audioManager;   // injected; plays the cash sound
};

// A target for designer events (a sale pays money this way).
class ResourceAdder final : public engine::Component
{
public:
    // AddToResource(resourceToAdd.Id, amountToAdd) on the store.
    void AddToResource(int amountToAdd);

    static void Describe(engine::TypeBuilder<ResourceAdder>& type);

private:
    engine::Handle<ResourceManager> _resourceManager;   // injected
    ResourceData* resourceToAdd = nullptr;              // designer-set
};

} // namespace Qelvo
